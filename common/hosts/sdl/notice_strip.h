// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the window's notice strip: black when there is nothing to say, else
// the text in white on a colour that stands out from the program's black
// screen (red for a failure).
#pragma once

#include <string>
#include <string_view>

#include "common/hosts/sdl/view_geometry.h"

struct SDL_Surface;

namespace slate::sdl {

// The text as the strip's font draws it: made safe as every message is, then
// one code page 437 byte a character, '?' for one the code page lacks.
std::string noticeGlyphs(std::string_view text);

// scale is the view's whole scale, the largest the text may be drawn at.
void drawNoticeStrip(SDL_Surface* target, const Rect& strip, int scale, std::string_view text,
                     bool failure);

}  // namespace slate::sdl

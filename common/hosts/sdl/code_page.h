// SPDX-License-Identifier: GPL-3.0-or-later
// Characters in code page 437, the one the programs type and the glyph font
// draws: text from the window system and from outside arrives in UTF-8.
#pragma once

#include <optional>
#include <string_view>

namespace slate::sdl {

// The code page's byte for one character given in UTF-8; none when the code
// page lacks it.
std::optional<char> codePageByte(std::string_view utf8Character);

}  // namespace slate::sdl

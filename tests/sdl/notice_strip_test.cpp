// SPDX-License-Identifier: GPL-3.0-or-later
// The strip's font is code page 437, one glyph a byte; a notice is UTF-8.
#include "common/hosts/sdl/notice_strip.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace slate::sdl {
namespace {

TEST(NoticeGlyphs, EachCharacterIsOneGlyphOfTheFontAndControlsAreEscaped) {
  struct Case {
    const char* what;
    std::string text;
    std::string glyphs;
  };
  const Case cases[] = {
      {"plain", "Saved as /tmp/a.pdf", "Saved as /tmp/a.pdf"},
      {"letters the font has", "Zo\xC3\xAB \xC3\xA9t\xC3\xA9", "Zo\x89 \x82t\x82"},
      {"a character it lacks", "\xE6\x97\xA5.pdf", "?.pdf"},
      {"a control byte", "a\nb\x1B", "a\\x0Ab\\x1B"},
      {"a C1 control", "\xC2\x9B\x9B", "\\u009B\\x9B"},
      {"a right-to-left override", "\xE2\x80\xAE", "\\u202E"},
  };
  for (const Case& c : cases) EXPECT_EQ(noticeGlyphs(c.text), c.glyphs) << c.what;
}

// The ink of a strip drawn on a surface of its own: how many lines of text
// (bands of inked rows) and the thinnest inked run down a column, which is one
// font pixel, so the glyphs' scale.
struct Ink {
  int lines = 0;
  int glyphScale = 0;
};

Ink inkOf(const Rect& strip, int scale, const std::string& text) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, strip.w_px, strip.h_px, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) return {};
  drawNoticeStrip(surface, strip, scale, text, false);
  const Uint32 ink = SDL_MapRGB(surface->format, 0xFF, 0xFF, 0xFF);
  const auto inked = [&](int x, int y) {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] == ink;
  };
  Ink found;
  found.glyphScale = strip.h_px;
  bool previousRowInked = false;
  for (int y = 0; y < strip.h_px; ++y) {
    bool rowInked = false;
    for (int x = 0; x < strip.w_px; ++x) rowInked = rowInked || inked(x, y);
    if (rowInked && !previousRowInked) ++found.lines;
    previousRowInked = rowInked;
  }
  for (int x = 0; x < strip.w_px; ++x) {
    for (int y = 0; y < strip.h_px;) {
      if (!inked(x, y)) {
        ++y;
        continue;
      }
      const int top = y;
      while (y < strip.h_px && inked(x, y)) ++y;
      found.glyphScale = std::min(found.glyphScale, y - top);
    }
  }
  SDL_FreeSurface(surface);
  return found;
}

TEST(NoticeStrip, ALongNoticeWrapsOntoASecondLineAtTheScreensTextSize) {
  // Two lines of 39 columns, the strip's width at every scale.
  const std::string longNotice =
      "The printer is not answering, so the worksheet was saved as a file instead";
  for (const int scale : {1, 2, 3, 4}) {
    const Rect strip{0, 0, 320 * scale, kNoticeStrip_px * scale};
    const Ink shortInk = inkOf(strip, scale, "Printed 3 pages");
    EXPECT_EQ(shortInk.lines, 1) << "scale " << scale;
    EXPECT_EQ(shortInk.glyphScale, scale) << "scale " << scale;
    const Ink longInk = inkOf(strip, scale, longNotice);
    EXPECT_EQ(longInk.lines, 2) << "scale " << scale;
    EXPECT_EQ(longInk.glyphScale, scale) << "the long notice shrank, at scale " << scale;
  }
}

}  // namespace
}  // namespace slate::sdl

// SPDX-License-Identifier: GPL-3.0-or-later
// The strip's font is code page 437, one glyph a byte; a notice is UTF-8.
#include "common/hosts/sdl/notice_strip.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace slate::sdl

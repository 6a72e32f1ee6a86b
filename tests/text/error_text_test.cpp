// SPDX-License-Identifier: GPL-3.0-or-later
// How a message shows text from outside: printable text, in any script, as it
// is; every byte or character a terminal could obey, or that hides or
// reorders what the line says, in a visible escape; a long value cut between
// characters, never inside one.
#include <gtest/gtest.h>

#include <string>

#include "common/text/error_text.h"

namespace slate {
namespace {

TEST(ShownValue, EachClassOfCharacterIsKeptOrEscaped) {
  struct Case {
    const char* what;
    std::string value;
    std::string shown;
  };
  const Case cases[] = {
      {"plain", "20 Dec", "20 Dec"},
      {"two-byte letter", "Zo\xC3\xAB", "Zo\xC3\xAB"},
      {"three-byte letters", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"four-byte character", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"no-break space", "a\xC2\xA0z", "a\xC2\xA0z"},
      {"C0 controls, DEL, backslash", "a\tb\\c\x7F\x1B[2J", "a\\x09b\\\\c\\x7F\\x1B[2J"},
      {"C1 control as a raw byte",
       "\x9B"
       "31m",
       "\\x9B31m"},
      {"C1 control in UTF-8",
       "\xC2\x9B"
       "31m",
       "\\u009B31m"},
      {"next line", "a\xC2\x85z", "a\\u0085z"},
      {"right-to-left override", "evil\xE2\x80\xAEtxt.exe", "evil\\u202Etxt.exe"},
      {"embeddings and overrides", "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD",
       "\\u202A\\u202B\\u202C\\u202D"},
      {"isolates", "\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
       "\\u2066\\u2067\\u2068\\u2069"},
      {"marks", "\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", "\\u200E\\u200F\\u061C"},
      {"invisible ones", "a\xE2\x80\x8B\xEF\xBB\xBF\xC2\xADz", "a\\u200B\\uFEFF\\u00ADz"},
      {"line and paragraph separators", "\xE2\x80\xA8\xE2\x80\xA9", "\\u2028\\u2029"},
      {"noncharacter", "\xEF\xBF\xBE", "\\uFFFE"},
      {"tag past the first plane", "\xF3\xA0\x81\x81", "\\U000E0041"},
      {"stray continuation byte", "a\x80z", "a\\x80z"},
      {"overlong form", "\xC0\xAF", "\\xC0\\xAF"},
      {"overlong three-byte form", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"cut short at the end", "Zo\xE2\x80", "Zo\\xE2\\x80"},
      {"cut short by an ASCII byte", "\xE2\x80z", "\\xE2\\x80z"},
      {"never UTF-8", "\xFE\xFF", "\\xFE\\xFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(shownValue(c.value), c.shown) << c.what;
}

TEST(ShownValue, ALongValueIsCutBetweenCharactersAndEscapes) {
  const std::string e = "\xC3\xAB";  // two bytes, one letter
  struct Case {
    const char* what;
    std::string value;
    std::string shown;
  };
  const Case cases[] = {
      {"a letter that just fits", std::string(kMaxShownValue_bytes - 2, 'v') + e,
       std::string(kMaxShownValue_bytes - 2, 'v') + e},
      {"a letter that would be split", std::string(kMaxShownValue_bytes - 1, 'v') + e,
       std::string(kMaxShownValue_bytes - 1, 'v') + "..."},
      {"an escape that would be split", std::string(kMaxShownValue_bytes - 4, 'v') + "\xE2\x80\xAE",
       std::string(kMaxShownValue_bytes - 4, 'v') + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(shownValue(c.value), c.shown) << c.what;
}

TEST(OneLine, EscapesAsShownValueDoesCutsWholeCharactersAndIsStable) {
  const std::string hostile = "path /tmp/Zo\xC3\xAB\xC2\x9B\x9B\xE2\x80\xAE\\x41";
  const std::string safe = oneLine(hostile);
  EXPECT_EQ(safe, "path /tmp/Zo\xC3\xAB\\u009B\\x9B\\u202E\\x41");
  EXPECT_EQ(oneLine(safe), safe);

  // 996 + 2 bytes fit; one byte more and the letter goes with the cut.
  const std::string letters = std::string(kMaxErrorLine_bytes - 4, 'p') + "\xC3\xAB";
  EXPECT_EQ(oneLine(letters + "qq"), letters + "qq");
  EXPECT_EQ(oneLine(letters + "qqq"), std::string(kMaxErrorLine_bytes - 4, 'p') + "...");
}

}  // namespace
}  // namespace slate

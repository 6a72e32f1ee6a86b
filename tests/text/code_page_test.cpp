// SPDX-License-Identifier: GPL-3.0-or-later
// The one table between code page 437 and Unicode: every byte there and
// back, the characters it lacks, and which bytes are the letters of names.
#include "common/text/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace slate {
namespace {

TEST(CodePage, EveryByteComesBackFromItsUtf8) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const std::string utf8 = codePageToUtf8(one);
    EXPECT_EQ(codePageByte(utf8), one[0]) << byte;
    EXPECT_EQ(utf8.size() == 1, byte < 128) << byte;
  }
  EXPECT_EQ(codePageToUtf8("Zo\x89 4\x94 \xe1 \x9e \xff"),
            "Zo\xc3\xab 4\xc3\xb6 \xc3\x9f \xe2\x82\xa7 \xc2\xa0");
}

TEST(CodePage, WhatItLacksOrWhatIsNotOneCharacterHasNoByte) {
  for (const char* text :
       {"", "\xe2\x82\xac", "\xc3\xb8", "\xc3\xab\xc3\xab", "ab", "\xc3", "\xf0\x9f\x98\x80"}) {
    EXPECT_FALSE(codePageByte(text).has_value()) << text;
  }
}

TEST(CodePage, TextFromOutsideKeepsOnlyWhatTheCodePageHas) {
  // Zoë, a euro sign, a stray continuation byte, a cut-short sequence, an emoji.
  EXPECT_EQ(codePageText("Zo\xc3\xab \xe2\x82\xac!\x80x\xf0\x9f\x98\x80y\xc3"), "Zo\x89 !xy");
  EXPECT_EQ(codePageText(""), "");
}

TEST(CodePage, TheLettersOfNamesAreTheAccentedLatinLettersAndSharpS) {
  std::string letters;
  for (int byte = 0; byte < 256; ++byte) {
    if (isCodePageLetter(static_cast<unsigned char>(byte))) letters += static_cast<char>(byte);
  }
  EXPECT_EQ(codePageToUtf8(letters),
            "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ"
            "áíóúñÑ"
            "ß");
}

}  // namespace
}  // namespace slate

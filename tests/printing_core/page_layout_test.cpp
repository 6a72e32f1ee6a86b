// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing_core/page_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace slate {
namespace {

// Pages as text: "page" starts a page, then "line,column,N|W:text" per run.
std::string describe(const std::vector<PrintedPage>& pages) {
  std::string text;
  for (const PrintedPage& page : pages) {
    text += "page\n";
    for (const PrintedRun& run : page.runs) {
      text += std::to_string(run.line) + "," + std::to_string(run.column) +
              (run.wide ? ",W:" : ",N:") + run.text + "\n";
    }
  }
  return text;
}

std::string repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

struct LayoutCase {
  const char* name;
  std::string stream;
  std::string pages;
};

class PageLayoutCase : public testing::TestWithParam<LayoutCase> {};

TEST_P(PageLayoutCase, PlacesEveryCharacter) {
  PageLayout layout;
  layout.feed(GetParam().stream);
  EXPECT_EQ(describe(layout.finish()), GetParam().pages);
}

const LayoutCase kLayouts[] = {
    {"LinesEndWithCrLf", "ab\r\ncd\r\n", "page\n0,0,N:ab\n1,0,N:cd\n"},
    {"WideLastsToTheLineEnd",
     "\x0e"
     "AB\r\nx",
     "page\n0,0,W:AB\n1,0,N:x\n"},
    {"WideCharactersTakeTwoColumns",
     "ab\x0e"
     "cd\x0e"
     "e",
     "page\n0,0,N:ab\n0,2,W:cde\n"},
    {"WideTabBlanksAreWide",
     "\x0e"
     "  5\x0e"
     "   7",
     "page\n0,0,W:  5   7\n"},
    {"CarriageReturnAloneOverprints", "abc\rx", "page\n0,0,N:abc\n0,0,N:x\n"},
    {"FormFeedStartsAPage", "a\x0c\r\nb\x0c\r\n", "page\n0,0,N:a\npage\n1,0,N:b\n"},
    {"FormFeedMidLineKeepsTheColumn",
     "ab\x0c"
     "c",
     "page\n0,0,N:ab\npage\n0,2,N:c\n"},
    {"BlankPagesBetweenFeedsStay",
     "a\x0c\x0c"
     "b",
     "page\n0,0,N:a\npage\npage\n0,1,N:b\n"},
    {"NothingPrintedIsOneBlankPage", "\r\n\r\n", "page\n"},
    {"ALongPageGoesOnOverleaf", repeat("x\r\n", 67),
     "page\n" +
         [] {
           std::string runs;
           for (int line = 0; line < 66; ++line) runs += std::to_string(line) + ",0,N:x\n";
           return runs;
         }() +
         "page\n0,0,N:x\n"},
    {"ALongLineGoesOnBelow", repeat("a", 81), "page\n0,0,N:" + repeat("a", 80) + "\n1,0,N:a\n"},
    {"ALongWideLineGoesOnBelow", "\x0e" + repeat("w", 41),
     "page\n0,0,W:" + repeat("w", 40) + "\n1,0,W:w\n"},
    {"OtherControlsAreDropped",
     "a\x07\x1b"
     "b",
     "page\n0,0,N:ab\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PageLayoutCase, testing::ValuesIn(kLayouts),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(PageLayoutTest, FinishStartsAFreshJob) {
  PageLayout layout;
  layout.feed(
      "\x0e"
      "one\x0c"
      "ab");
  EXPECT_EQ(layout.finish().size(), 2u);
  layout.feed("x");
  EXPECT_EQ(describe(layout.finish()), "page\n0,0,N:x\n");
}

}  // namespace
}  // namespace slate

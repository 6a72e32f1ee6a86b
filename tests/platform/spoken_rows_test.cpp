// SPDX-License-Identifier: GPL-3.0-or-later
// The words of pictures in the rows a screen reader gets: where they go in
// the row, how marks side by side join, and when they go.
#include <gtest/gtest.h>

#include <string>

#include "common/platform/screen.h"

namespace slate {
namespace {

// A lit rectangle, as a picture drawn there leaves it, with its words.
void drawMark(Screen& screen, int x1, int y1, int x2, int y2, std::string_view words) {
  screen.fillBox(x1, y1, x2, y2, 3);
  screen.speak(x1, y1, x2, y2, words);
}

std::string trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// The large digits of a sum as quizzer draws it below its board: 11 x 14
// digits 10 pixels apart, the signs between them.
void drawSum(Screen& screen) {
  drawMark(screen, 44, 158, 54, 171, "1");
  drawMark(screen, 54, 158, 64, 171, "2");
  drawMark(screen, 72, 164, 83, 165, "-");
  drawMark(screen, 88, 158, 98, 171, "3");
  drawMark(screen, 108, 162, 119, 167, "=");
}

TEST(SpokenRows, ASumInLargeDigitsReadsAsItIsWrittenOnTheRowItIsCentredOn) {
  Screen screen;
  drawSum(screen);
  EXPECT_EQ(trimmed(screen.spokenRow(21)), std::string(5, ' ') + "12 - 3 =");
  EXPECT_EQ(screen.spokenRow(21).size(), 40u);
  EXPECT_EQ(trimmed(screen.spokenRow(20)), "");
  EXPECT_EQ(trimmed(screen.textRow(21)), "") << "the trace's text grid keeps no words";
  // The answer joins the row.
  drawMark(screen, 125, 158, 135, 171, "9");
  EXPECT_EQ(trimmed(screen.spokenRow(21)), std::string(5, ' ') + "12 - 3 = 9");
}

TEST(SpokenRows, WordsGoWhenTheirPictureIsPaintedBlackClearedOrReplaced) {
  struct Case {
    const char* what;
    void (*change)(Screen&);
    const char* row21;
  };
  const Case cases[] = {
      {"the answer erased", [](Screen& s) { s.fillBox(88, 158, 98, 171, 0); }, "12 - ="},
      {"half the answer erased", [](Screen& s) { s.fillBox(88, 158, 98, 164, 0); }, "12 - 3 ="},
      {"the strip painted black", [](Screen& s) { s.fillBox(0, 157, 319, 199, 0); }, ""},
      {"the strip painted cyan", [](Screen& s) { s.fillBox(0, 157, 319, 199, 1); }, "12 - 3 ="},
      {"the screen cleared", [](Screen& s) { s.clear(); }, ""},
      {"another digit in its place", [](Screen& s) { drawMark(s, 89, 158, 99, 171, "7"); },
       "12 - 7 ="},
      {"blanks printed over the 1",
       [](Screen& s) {
         for (int row = 20; row <= 22; ++row) {
           s.locate(row, 6);
           s.print("  ");
         }
       },
       "2 - 3 ="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen screen;
    drawSum(screen);
    c.change(screen);
    const std::string row = trimmed(screen.spokenRow(21));
    EXPECT_EQ(
        row.substr(row.find_first_not_of(' ') == std::string::npos ? row.size()
                                                                   : row.find_first_not_of(' ')),
        c.row21);
  }
}

TEST(SpokenRows, PrintedTextInTheWayKeepsItsPlaceAndTheWordsFollowIt) {
  Screen screen;
  drawSum(screen);
  screen.locate(21, 8);
  screen.print("Hi");
  EXPECT_EQ(trimmed(screen.textRow(21)), "       Hi");
  EXPECT_EQ(trimmed(screen.spokenRow(21)), "       Hi 12 - 3 =");
  // A row too full for the words keeps 40 characters.
  screen.locate(21, 1);
  screen.print(std::string(39, 'x'));
  EXPECT_EQ(screen.spokenRow(21), std::string(39, 'x') + " ");
}

TEST(SpokenRows, WordsMoveUpWithTheScreenAndLeaveWithTheTopRow) {
  Screen screen;
  drawMark(screen, 0, 184, 10, 197, "5");  // row 24
  drawMark(screen, 0, 0, 10, 7, "6");      // row 1
  screen.locate(25, 1);
  screen.printLine("x");
  EXPECT_EQ(trimmed(screen.spokenRow(23)), "5");
  EXPECT_EQ(trimmed(screen.spokenRow(1)), "");
}

}  // namespace
}  // namespace slate

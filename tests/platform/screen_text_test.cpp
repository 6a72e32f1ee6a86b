// SPDX-License-Identifier: GPL-3.0-or-later
// Text on the screen: cells, the cursor, wrapping, scrolling and the trace.
#include <gtest/gtest.h>

#include "common/platform/picture.h"
#include "common/platform/screen.h"
#include "platform/counting_listener.h"
#include "support/pixel_probe.h"

namespace slate {
namespace {

using test::glyphMismatch;

class ScreenText : public ::testing::Test {
 protected:
  // Each test gets its own fixture, so both counters start at 0 with the listener attached before
  // the first call.
  void SetUp() override { screen.setListener(&listener); }
  Screen screen;
  test::CountingListener listener;
};

TEST_F(ScreenText, PrintRepaintsTheWholeCellAndMovesRight) {
  screen.fillBox(0, 0, 319, 199, 2);
  screen.locate(3, 5);
  screen.print("A~");
  EXPECT_EQ(glyphMismatch(screen, 3, 5, 'A'), "");
  EXPECT_EQ(glyphMismatch(screen, 3, 6, '~'), "");
  EXPECT_EQ(screen.pixel(7 * 8, 2 * 8), 2);  // the next cell is untouched
  EXPECT_EQ(screen.textRow(3)[4], 'A');
  EXPECT_EQ(screen.textRow(3)[5], '~');
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 7);
  EXPECT_EQ(screen.textRow(3), "    A~" + std::string(34, ' '));
}

TEST_F(ScreenText, EachPrintAnnouncesOneChange) {
  const auto before = screen.version();
  screen.print("HELLO");
  EXPECT_EQ(screen.version(), before + 1);
  EXPECT_EQ(listener.changes, 1);
  // Empty text is not a change, and neither is the locate that follows.
  screen.print("");
  EXPECT_EQ(listener.changes, 1);
  screen.locate(25, 1);
  // Drawing the text and scrolling the screen happen in one call, so they count as one change.
  screen.printLine("SCROLLS");
  EXPECT_EQ(listener.changes, 2);
}

TEST_F(ScreenText, WrapsAfterColumnForty) {
  screen.locate(2, 39);
  screen.print("XYZ");
  EXPECT_EQ(screen.textRow(2)[38], 'X');
  EXPECT_EQ(screen.textRow(2)[39], 'Y');
  EXPECT_EQ(screen.textRow(3)[0], 'Z');
  EXPECT_EQ(glyphMismatch(screen, 3, 1, 'Z'), "");
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST_F(ScreenText, LineEndAndWrapAtRowTwentyFiveScroll) {
  screen.locate(1, 1);
  screen.print("GONE");
  screen.locate(2, 1);
  screen.print("UP");
  screen.line(0, 15, 3, 15, 1);  // a mark in text row 2's pixels
  screen.locate(25, 1);
  screen.printLine("END");
  EXPECT_EQ(screen.textRow(1).substr(0, 2), "UP");
  EXPECT_EQ(screen.textRow(24)[0], 'E');
  EXPECT_EQ(screen.textRow(25), std::string(40, ' '));
  EXPECT_EQ(screen.pixel(0, 7), 1);
  EXPECT_EQ(screen.pixel(0, 15), 0);
  EXPECT_EQ(glyphMismatch(screen, 24, 1, 'E'), "");
  EXPECT_EQ(glyphMismatch(screen, 25, 1, ' '), "");
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.cursorColumn(), 1);

  screen.locate(25, 40);
  screen.print("Q");
  EXPECT_EQ(screen.textRow(24)[39], 'Q');
  EXPECT_EQ(screen.textRow(23)[0], 'E');
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ScreenText, PrintLineGoesToTheNextRow) {
  screen.locate(4, 10);
  screen.printLine("AB");
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_EQ(screen.cursorColumn(), 1);
  screen.printLine();
  EXPECT_EQ(screen.cursorRow(), 6);
}

TEST_F(ScreenText, BellAndCursorLeftDrawNothing) {
  screen.locate(5, 10);
  const auto before = screen.pixels();
  // The bell reaches the listener through its own call: it is not counted as a change and takes no
  // cell.
  screen.print("\a");
  EXPECT_EQ(listener.bells, 1);
  EXPECT_EQ(listener.changes, 0);
  EXPECT_EQ(screen.pixels(), before);
  EXPECT_EQ(screen.cursorColumn(), 10);

  // Each \x1d moves the cursor one column left, here from 10 to 8, without erasing anything.
  screen.print("\x1d\x1d");
  EXPECT_EQ(screen.cursorColumn(), 8);
  EXPECT_EQ(listener.changes, 0);
  // A goes to column 8 and B to column 9; the step left then lets C replace B, which gives "AC".
  // The literal is split because C is a hex digit and would otherwise become part of the escape.
  screen.print(
      "AB\x1d"
      "C");
  EXPECT_EQ(screen.textRow(5).substr(7, 3), "AC ");

  screen.locate(6, 1);
  // In column 1 there is nowhere to go: the cursor stays and does not climb to the end of row 5.
  screen.print("\x1d");
  EXPECT_EQ(screen.cursorRow(), 6);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ScreenText, UnprintableCharactersTakeACellAndShowBlank) {
  // Two unprintable bytes and A fill three cells, which leaves the cursor at column 4. The split
  // keeps A, a hex digit, out of the \xC9 escape.
  screen.print(
      "\x01\xC9"
      "A");
  EXPECT_EQ(screen.textRow(1).substr(0, 3), "  A");
  EXPECT_EQ(glyphMismatch(screen, 1, 2, 0xC9), "");
  EXPECT_EQ(screen.cursorColumn(), 4);
}

TEST_F(ScreenText, LocateClampsIntoTheGrid) {
  // Row and column are limited separately, each to its nearest edge: 0 becomes 1 and 41 becomes
  // 40.
  screen.locate(0, 41);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 40);
  screen.locate(26, -3);
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ScreenText, NumbersPrintWithTheirBlanks) {
  // A plain number has a blank or a minus in front and a blank behind. A formatted number has no
  // added blanks, and one too wide for its pattern is printed in full after a percent sign. The
  // lengths 4, 3, 4 and 5 make 16, so the cursor is at column 17.
  screen.printNumber(42);
  screen.printNumber(-3);
  screen.printFormatted("##", 123);
  screen.printFormatted("#,###", 1000);
  EXPECT_EQ(screen.textRow(1).substr(0, 16), " 42 -3 %1231,000");
  EXPECT_EQ(screen.cursorColumn(), 17);
}

TEST_F(ScreenText, ClearBlanksEverythingAndHomesTheCursor) {
  screen.locate(10, 10);
  screen.print("TEXT");
  // This box covers only the top left corner and misses the text at row 10, so clear has to remove
  // a drawing and a text in different places.
  screen.fillBox(0, 0, 40, 40, 2);
  screen.clear();
  EXPECT_TRUE(test::litPixels(screen).empty());
  EXPECT_EQ(screen.textRow(10), std::string(40, ' '));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ScreenText, TraceCellBlankOnlyWhereADrawingLeftItOneColour) {
  screen.locate(1, 1);
  screen.print("ABC");
  screen.locate(10, 10);
  screen.print("D");

  screen.fillBox(0, 0, 7, 7, 1);  // covers cell 1,1 exactly
  EXPECT_EQ(screen.textRow(1)[0], ' ');

  screen.line(8, 0, 15, 7, 2);  // a diagonal leaves cell 1,2 mixed
  EXPECT_EQ(screen.textRow(1)[1], 'B');

  screen.fillBox(16, 0, 19, 7, 1);  // half of cell 1,3
  EXPECT_EQ(screen.textRow(1)[2], 'C');

  screen.fillBox(100, 100, 150, 150, 0);  // elsewhere: cell 10,10 is not re-checked
  EXPECT_EQ(screen.textRow(10)[9], 'D');
  screen.fillBox(72, 72, 79, 79, 0);
  EXPECT_EQ(screen.textRow(10)[9], ' ');

  EXPECT_EQ(screen.textRow(0), std::string(kTextColumns, ' '));
  EXPECT_EQ(screen.textRow(26).size(), 40u);
}

TEST_F(ScreenText, FillAndPictureAlsoBlankUniformCells) {
  screen.print("AB");
  screen.fill(0, 0, 2, 1);
  EXPECT_EQ(screen.textRow(1).substr(0, 2), "  ");

  screen.locate(2, 1);
  screen.print("C");
  std::vector<std::int16_t> solid(static_cast<std::size_t>(pictureWords(8, 8)));
  screen.capture(100, 100, 107, 107, solid);
  screen.drawPicture(0, 8, solid, DrawMode::Copy);
  EXPECT_EQ(screen.textRow(2)[0], ' ');
}

}  // namespace
}  // namespace slate

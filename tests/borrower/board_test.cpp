// SPDX-License-Identifier: GPL-3.0-or-later
// The column board's pixels: where the digits, commas, minus sign and rule
// stand, the cross-out strokes, the answer row and the regrouping row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "borrower/tutor_rig.h"
#include "common/platform/picture.h"

namespace slate::test {
namespace {

struct BoardCase {
  int top;
  int bottom;
  std::vector<int> cellLefts;
  int ruleLeft;
  int ruleRight;
  int commaX;  // -1: no comma
};

void PrintTo(const BoardCase& c, std::ostream* out) {
  *out << c.top << " - " << c.bottom;
}

class BoardLayout : public ::testing::TestWithParam<BoardCase> {};

TEST_P(BoardLayout, PutsEveryPartOfTheProblemInItsPlace) {
  const BoardCase& c = GetParam();
  TutorRig t(c.top, c.bottom);
  Board board = t.board();
  board.drawProblem();
  const Screen& screen = t.screen();
  const SharedState& state = t.state;
  const int n = t.digitCount;

  std::vector<int> lefts;
  for (int p = 1; p <= n; ++p) lefts.push_back(board.cellLeft_px(p));
  EXPECT_EQ(lefts, c.cellLefts);

  // Each digit picture stands whole and white at its cell, top and bottom;
  // a comma's tip reaches into the blank edge of the digit after it.
  for (int p = 1; p <= n; ++p) {
    SCOPED_TRACE("position " + std::to_string(p));
    const auto match = commaBefore(p, n) ? &litPixelMismatch<Screen> : &pictureMismatch<Screen>;
    EXPECT_EQ(match(screen, state.digitPicture(board.topDigit(p)), lefts[p - 1], 104, 3), "");
    EXPECT_EQ(match(screen, state.digitPicture(board.bottomDigit(p)), lefts[p - 1], 119, 3), "");
  }

  // The rule's ends, two pixel rows thick; the minus sign left of the bottom number.
  for (int y : {134, 135}) {
    EXPECT_EQ(screen.pixel(c.ruleLeft, y), 3);
    EXPECT_EQ(screen.pixel(c.ruleRight, y), 3);
    EXPECT_EQ(screen.pixel(c.ruleLeft - 1, y), 0);
    EXPECT_EQ(screen.pixel(c.ruleRight + 1, y), 0);
  }
  EXPECT_EQ(screen.pixel(lefts[0] - 18, 125), 3);
  EXPECT_EQ(screen.pixel(lefts[0] - 7, 126), 3);
  EXPECT_EQ(screen.pixel(lefts[0] - 19, 125), 0);
  EXPECT_EQ(screen.pixel(lefts[0] - 6, 126), 0);

  // The commas, whole, on the top and bottom rows; nothing else lit between
  // the digits.
  int litBetween = 0;
  for (int y = 104; y <= 133; ++y) {
    for (int p = 1; p < n; ++p) {
      for (int x = lefts[p - 1] + 11; x < lefts[p]; ++x) litBetween += screen.pixel(x, y) != 0;
    }
  }
  if (c.commaX < 0) {
    EXPECT_EQ(litBetween, 0);
  } else {
    EXPECT_EQ(litPixelMismatch(screen, state.commaPicture, c.commaX, 113, 3), "");
    EXPECT_EQ(litPixelMismatch(screen, state.commaPicture, c.commaX, 128, 3), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    DigitCounts, BoardLayout,
    ::testing::Values(BoardCase{52, 17, {128, 144}, 108, 164, -1},
                      BoardCase{5342, 2718, {112, 128, 144, 160}, 92, 184, 123},
                      BoardCase{54321, 12345, {104, 120, 136, 152, 168}, 84, 194, 131}));

TEST(AnswerRow, CommaSurvivesTheDigitWrittenLeftOfIt) {
  // The answer comma reaches into the cell of the next digit to its left,
  // which is drawn later by plain copy.
  for (int digit = 0; digit <= 9; ++digit) {
    SCOPED_TRACE("digit " + std::to_string(digit));
    TutorRig t(5342, 2718);
    Board board = t.board();
    board.drawProblem();
    board.drawAnswerCursor(2);
    board.writeAnswerDigit(2, 6);
    board.drawAnswerComma(2);
    board.drawAnswerCursor(1);
    board.writeAnswerDigit(1, digit);
    EXPECT_EQ(litPixelMismatch(t.screen(), t.state.commaPicture, 123, 148, 3), "");
    EXPECT_EQ(litPixelMismatch(t.screen(), t.state.digitPicture(digit), 113, 139, 3), "");
  }
}

TEST(AnswerRow, DigitIsWrittenOverItsCursorOneRightOfItsCell) {
  TutorRig t(52, 17);
  Board board = t.board();
  board.drawAnswerCursor(2);
  for (int x = 145; x <= 157; ++x) EXPECT_EQ(t.screen().pixel(x, 151), 3) << x;
  EXPECT_EQ(t.screen().pixel(144, 151), 0);
  EXPECT_EQ(t.screen().pixel(158, 152), 0);
  board.writeAnswerDigit(2, 5);
  EXPECT_EQ(pictureMismatch(t.screen(), t.state.digitPicture(5), 145, 139, 3), "");
  // No end of the bar is left beside the digit, where it would read as a point.
  for (int x = 145; x <= 157; ++x) {
    if (x >= 145 + pictureWidth_px(t.state.digitPicture(5))) {
      EXPECT_EQ(t.screen().pixel(x, 151), 0) << x;
      EXPECT_EQ(t.screen().pixel(x, 152), 0) << x;
    }
  }
}

TEST(CrossOut, DrawsAThickMagentaStrokeRisingAcrossTheTopDigit) {
  TutorRig t(52, 17);
  Board board = t.board();
  board.drawProblem();
  board.crossOutTopDigit(2);
  // Three one-pixel lines from (x + 3 - k, 116) to (x + 13 - k, 106), x = 144.
  for (int k = 1; k <= 3; ++k) {
    for (int i = 0; i <= 10; ++i) {
      EXPECT_EQ(t.screen().pixel(144 + 3 - k + i, 116 - i), 2) << "k " << k << " step " << i;
    }
  }
  EXPECT_EQ(t.screen().pixel(144 + 13, 106), 0);
  EXPECT_EQ(t.screen().pixel(144 - 1, 116), 0);
}

TEST(Highlight, RecoloursBothDigitsOfTheColumnAndItsStrokes) {
  TutorRig t(52, 17);
  Board board = t.board();
  board.drawProblem();
  board.crossOutTopDigit(2);
  board.highlightColumn(2);
  const SharedState& state = t.state;
  EXPECT_EQ(pictureMismatch(t.screen(), state.digitPicture(7), 144, 119, 1), "");
  EXPECT_EQ(t.screen().pixel(144 + 2, 116), 1) << "the strokes touch the digit";
  EXPECT_EQ(pictureMismatch(t.screen(), state.digitPicture(5), 128, 104, 3), "")
      << "the other column keeps its colour";
  board.unhighlightColumn(2);
  EXPECT_EQ(pictureMismatch(t.screen(), state.digitPicture(7), 144, 119, 3), "");
  EXPECT_EQ(t.screen().pixel(144 + 2, 116), 3);
}

TEST(Borrow, AColumnThatLendsAndBorrowsShowsTheLoweredDigitThenItsOwnValue) {
  // 312 - 178: the ones borrow from the tens, which borrow from the hundreds.
  TutorRig t(312, 178);
  Board board = t.board();
  board.drawProblem();
  board.showBorrow(3);
  // The ones' 12 over columns 20-21; a blank and the tens' lowered 0 over 18-19.
  EXPECT_EQ(t.screen().textRow(13).substr(17, 4), " 012");
  EXPECT_EQ(glyphMismatch(t.screen(), 13, 18, ' '), "");
  EXPECT_EQ(glyphMismatch(t.screen(), 13, 19, '0'), "");
  board.showBorrow(2);
  EXPECT_EQ(t.screen().textRow(13).substr(15, 6), " 21012");
  // The tens' own 10 has replaced the blank and the 0 over both halves of its digit.
  EXPECT_EQ(glyphMismatch(t.screen(), 13, 18, '1'), "");
  EXPECT_EQ(glyphMismatch(t.screen(), 13, 19, '0'), "");
  EXPECT_EQ(t.screen().textRow(13).find_first_not_of(' '), 16U);
  // Each showing crosses out the column and its lender.
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(t.screen().pixel(board.cellLeft_px(p) + 2, 116), 2) << "position " << p;
  }
}

TEST(Messages, EndAtColumnThirtySixOnTheMessageRow) {
  TutorRig t(5342, 2718);
  Board board = t.board();
  const SharedState& state = t.state;
  const std::string ones = columnMessage(state, t.values.columnSuffix, 4, 4);
  EXPECT_EQ(ones, "Subtract the ones column.");
  EXPECT_EQ(board.showMessage(ones), 12);
  EXPECT_EQ(board.showMessage(borrowMessage(state, 2, 4)), 11);
  EXPECT_EQ(t.screen().textRow(10),
            std::string(10, ' ') + "Borrow from the thousands." + std::string(4, ' '));
  TutorRig five(54321, 12345);
  EXPECT_EQ(columnMessage(five.state, five.values.columnSuffix, 1, 5),
            "Subtract the ten-thousands column.");
}

TEST(Explanation, ShowsTheRegroupedSubtractionOnRow22) {
  TutorRig t(5342, 2718);
  Board board = t.board();
  board.showExplanation(4);
  EXPECT_EQ(t.screen().textRow(22).substr(0, 12), " 12 - 8 = 4 ");
  TutorRig plain(5342, 2718);
  plain.board().showExplanation(3);
  EXPECT_EQ(plain.screen().textRow(22).substr(0, 12), " 3 - 1 = 2  ");
}

}  // namespace
}  // namespace slate::test

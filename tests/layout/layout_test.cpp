// SPDX-License-Identifier: GPL-3.0-or-later
// Text layout: the word wrap, blanking below a row, and blanking a text row.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/registry/registry.h"
#include "support/fake_host.h"

namespace slate::test {
namespace {

// Checks the text layout by setting the public fields of a Layout, calling one method and
// comparing screen, cursor and fields with what is expected. The wrap reads its text, row and
// spacing from those fields and leaves the place where it stopped in them, so they must be set
// before each call. Margins, line widths and clearing limits come from the program the Rig is
// built for, which is why the tables name one. A word that cannot be broken ends the program
// through an exception.
struct WrapCase {
  const char* label;
  ProgramId program;
  int printRow;
  int singleSpacing;
  std::string text;
  std::map<int, std::string> rows;  // text row -> what it shows from leftMargin
  int printRowAfter;
  int savedColumn;
};

class PrintWrapped : public testing::TestWithParam<WrapCase> {};

TEST_P(PrintWrapped, BreaksAtTheLastBreakCharacterWithinTheBand) {
  const WrapCase& c = GetParam();
  Rig rig(c.program);
  Layout& layout = rig.frame.layout;
  layout.printRow = c.printRow;
  layout.singleSpacing = c.singleSpacing;
  layout.messageText = c.text;

  layout.printWrapped();

  // Goes over the whole screen, not just the expected rows, so text on a row skipped by double
  // spacing or below the last line is caught as well.
  for (int row = 1; row <= 25; ++row) {
    const auto expected = c.rows.find(row);
    std::string shown = rig.screen().textRow(row);
    if (expected == c.rows.end()) {
      EXPECT_EQ(shown, std::string(40, ' ')) << "row " << row;
      continue;
    }
    // The band starts at leftMargin, counted from 1, hence one blank fewer before it. A space kept
    // at a line's end looks the same as the padding.
    const std::string band = std::string(layout.leftMargin - 1, ' ') + expected->second;
    EXPECT_EQ(shown, band + std::string(40 - band.size(), ' ')) << "row " << row;
  }
  EXPECT_EQ(layout.printRow, c.printRowAfter);
  EXPECT_EQ(layout.savedRow, c.printRowAfter);
  // The column just after the last character: in GridpageStartText the 11 letters of the last line
  // start in column 4 and end in 14, giving 15.
  EXPECT_EQ(layout.savedColumn, c.savedColumn);
  EXPECT_EQ(rig.screen().cursorRow(), c.printRowAfter);
  EXPECT_EQ(rig.screen().cursorColumn(), c.savedColumn);
  // Cleared by the call itself, so single spacing has to be asked for again before each message.
  EXPECT_EQ(layout.singleSpacing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PrintWrapped,
    testing::Values(
        WrapCase{"GridpageStartText",
                 ProgramId::Gridpage,
                 11,
                 0,
                 "This program makes Subtraction Worksheets.",
                 {{11, "This program makes Subtraction "}, {13, "Worksheets."}},
                 13,
                 15},
        WrapCase{"ShortTextStaysOnItsRow",
                 ProgramId::Quizzer,
                 10,
                 1,
                 "You got it.",
                 {{10, "You got it."}},
                 10,
                 15},
        WrapCase{"ExactlyLineWidthIsBroken",
                 ProgramId::Gridpage,
                 5,
                 1,
                 "Pick how many digits you want to use",
                 {{5, "Pick how many digits you want to "}, {6, "use"}},
                 6,
                 7},
        WrapCase{"OneShortOfLineWidthFits",
                 ProgramId::Gridpage,
                 5,
                 0,
                 "Pick how many digits you want to us",
                 {{5, "Pick how many digits you want to us"}},
                 5,
                 39},
        WrapCase{"HyphenEndsTheLine",
                 ProgramId::Factpage,
                 3,
                 0,
                 "Now subtract the digits in the ten-thousands column.",
                 {{3, "Now subtract the digits in the ten-"}, {5, "thousands column."}},
                 5,
                 21},
        WrapCase{"FirstWordOneShortOfTheBand",
                 ProgramId::Borrower,
                 10,
                 1,
                 "Supercalifragilisticexpialidociou is long.",
                 {{10, "Supercalifragilisticexpialidociou "}, {11, "is long."}},
                 11,
                 13},
        WrapCase{"ThreeLinesDoubleSpaced",
                 ProgramId::Gridpage,
                 11,
                 0,
                 "Each worksheet has its own answer sheet, printed after it, so that you can "
                 "check the work later.",
                 {{11, "Each worksheet has its own answer "},
                  {13, "sheet, printed after it, so that "},
                  {15, "you can check the work later."}},
                 15,
                 33},
        WrapCase{"ThreeLinesSingleSpaced",
                 ProgramId::Gridpage,
                 11,
                 1,
                 "Each worksheet has its own answer sheet, printed after it, so that you can "
                 "check the work later.",
                 {{11, "Each worksheet has its own answer "},
                  {12, "sheet, printed after it, so that "},
                  {13, "you can check the work later."}},
                 13,
                 33}),
    [](const testing::TestParamInfo<WrapCase>& instance) {
      return std::string(instance.param.label);
    });

TEST(PrintWrapped, SingleSpacingHoldsForOneMessageOnly) {
  Rig rig(ProgramId::Factpage);
  Layout& layout = rig.frame.layout;
  const std::string text = "Each worksheet has its own answer sheet, printed after it.";
  layout.singleSpacing = 1;
  layout.printRow = 2;
  layout.messageText = text;
  layout.printWrapped();
  EXPECT_EQ(layout.printRow, 3);

  // singleSpacing is deliberately not set again: the second line now goes two rows down, from 10
  // to 12, and row 11 stays blank.
  layout.printRow = 10;
  layout.messageText = text;
  layout.printWrapped();
  EXPECT_EQ(layout.printRow, 12);
  EXPECT_EQ(rig.screen().textRow(11), std::string(40, ' '));
}

// With no break character inside the band there is no place to end the line. One letter fewer, as
// in FirstWordOneShortOfTheBand, brings the space into the band and wraps normally.
TEST(PrintWrapped, WordLongerThanTheBandStopsTheProgram) {
  Rig rig(ProgramId::Borrower);
  Layout& layout = rig.frame.layout;
  layout.printRow = 10;
  // 34 letters: the space after them is just past the band and never seen.
  layout.messageText = "Supercalifragilisticexpialidocious is long.";

  try {
    layout.printWrapped();
    // FAIL returns from the test, so the checks after the try block run only when the exception
    // was thrown.
    FAIL() << "printWrapped returned";
  } catch (const EndRequest& end) {
    EXPECT_NE(end.status, 0);
    EXPECT_NE(end.message.find("WORD TOO LONG"), std::string::npos);
    EXPECT_EQ(end.message.find('\n'), std::string::npos);
  }
  EXPECT_EQ(rig.host.bells, 1);
  // Nothing of the long word is printed on its own row; the message goes on the row below.
  EXPECT_EQ(rig.screen().textRow(10), std::string(40, ' '));
  EXPECT_EQ(rig.screen().textRow(11).substr(0, 14), "WORD TOO LONG ");
  EXPECT_EQ(rig.screen().cursorRow(), 11);
}

// Text rows are 8 pixels high, so row 11 starts at pixel row 80. A program's limit can push the
// start down: Quizzer's row 3 would start at 16 but is cleared from 64.
struct ClearCase {
  ProgramId program;
  int clearRow;
  int firstBlank_px;
};

class ClearBelowRow : public testing::TestWithParam<ClearCase> {};

TEST_P(ClearBelowRow, BlanksFromTheProgramsLowerLimit) {
  const ClearCase& c = GetParam();
  Rig rig(c.program);
  rig.screen().fillBox(0, 0, 319, 199, 3);
  rig.frame.layout.clearRow = c.clearRow;

  rig.frame.layout.clearBelowRow();

  // A start at pixel row 0 has no row above it to check.
  if (c.firstBlank_px > 0) {
    EXPECT_EQ(rig.screen().pixel(0, c.firstBlank_px - 1), 3);
    EXPECT_EQ(rig.screen().pixel(319, c.firstBlank_px - 1), 3);
  }
  EXPECT_EQ(rig.screen().pixel(0, c.firstBlank_px), 0);
  EXPECT_EQ(rig.screen().pixel(319, c.firstBlank_px), 0);
  EXPECT_EQ(rig.screen().pixel(319, 199), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ClearBelowRow,
    testing::Values(ClearCase{ProgramId::Gridpage, 11, 80}, ClearCase{ProgramId::Factpage, 1, 0},
                    ClearCase{ProgramId::Quizzer, 3, 64}, ClearCase{ProgramId::Quizzer, 8, 64},
                    ClearCase{ProgramId::Quizzer, 10, 72}, ClearCase{ProgramId::Borrower, 3, 48},
                    ClearCase{ProgramId::Borrower, 6, 48}, ClearCase{ProgramId::Borrower, 9, 64}),
    [](const auto& instance) {
      return std::string(programEntry(instance.param.program).name) + "Row" +
             std::to_string(instance.param.clearRow);
    });

// 101 is not a multiple of 8, so this shows that the start is not rounded to a text row.
TEST(ClearBelowPixelRow, StartsAtTheGivenPixelRow) {
  Rig rig(ProgramId::Borrower);
  rig.screen().fillBox(0, 0, 319, 199, 2);
  rig.frame.layout.clearBelowPixelRow(101);
  EXPECT_EQ(rig.screen().pixel(5, 100), 2);
  EXPECT_EQ(rig.screen().pixel(5, 101), 0);
}

TEST(BlankTextRow, BlanksTheRowAndPutsTheCursorBack) {
  Rig rig(ProgramId::Borrower);
  rig.screen().locate(6, 1);
  rig.screen().print("Subtract the ones column.");
  rig.screen().locate(7, 1);
  rig.screen().print("below");
  Layout& layout = rig.frame.layout;
  // blankTextRow depends on this field for its blanks, so it is filled before the call; 39 spaces
  // cover the 25 characters printed on the row.
  layout.blankLine = std::string(39, ' ');

  layout.blankTextRow(6, 8);

  EXPECT_EQ(rig.screen().textRow(6), std::string(40, ' '));
  EXPECT_EQ(rig.screen().textRow(7).substr(0, 5), "below");
  EXPECT_EQ(rig.screen().cursorRow(), 6);
  EXPECT_EQ(rig.screen().cursorColumn(), 8);
}

}  // namespace
}  // namespace slate::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard routines: which keys each routine takes in each program, and
// the bell, beep and echo around the wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/keys.h"
#include "common/registry/registry.h"
#include "support/fake_host.h"

namespace slate::test {
namespace {

// Drives the KeyInput routines with scripted keys on a fake host and checks which key each one
// takes and what it rings, beeps or prints on the way. The table suites build a Rig for one
// program, queue the keys, run the routine to its end and then read KeyInput's public fields, the
// host's counters and the screen. Since one routine can act differently from program to program,
// the program is part of the acceptance rows. Keys must be queued, and bounds or the field
// position set, before the routine is called.
const std::string kEsc(1, keys::kEsc);
// Keys travel as strings, so a single character is wrapped in a string of length one to go into
// the key lists and to compare with lastKey.
const std::string kEnter(1, keys::kEnter);
const std::string kBackspace(1, keys::kBackspace);
const std::string kDelete(1, keys::kDelete);
const std::string kF1 = keys::extended(59);

// Lets a table row name a member function; run() turns the value into the call. A new value needs
// a case there as well: without one run() returns having read nothing, and the count of keys left
// fails the test.
enum class Routine { AskYesNo, WaitSpaceOrEsc, ReadDigitInRange, ReadDigit, ReadDigitFromTwo };

// One row of the acceptance table. The keys before the last must be refused, so where a refusal
// makes a sound the count is one less than the number of keys: InRangeGridpageBells has seven keys
// and six bells.
struct AcceptCase {
  const char* label;
  ProgramId program;
  Routine routine;
  std::vector<std::string> keys;  // the last one is the one taken
  // Can differ from the key typed: Gridpage lowers a yes/no answer, so N is expected as n, while
  // Borrower keeps Y as it came.
  std::string lastKey;
  double keyValue;
  // Bells and beeps are counted apart because Gridpage answers a refused key with a bell in
  // WaitSpaceOrEsc and ReadDigitInRange, but with a beep in ReadDigit.
  int bells;
  int beeps;
};

void run(KeyInput& input, Routine routine) {
  switch (routine) {
    case Routine::AskYesNo:
      return input.askYesNo();
    case Routine::WaitSpaceOrEsc:
      return input.waitSpaceOrEsc();
    case Routine::ReadDigitInRange:
      return input.readDigitInRange();
    case Routine::ReadDigit:
      return input.readDigit();
    case Routine::ReadDigitFromTwo:
      return input.readDigitFromTwo();
  }
}

// Holds no state: the test body builds a new Rig for each row, so keys, counters and screen text
// do not carry over.
class KeyAcceptance : public testing::TestWithParam<AcceptCase> {};

TEST_P(KeyAcceptance, TakesOnlyItsKeysWithTheProgramsBellAndBeep) {
  const AcceptCase& c = GetParam();
  Rig rig(c.program);
  rig.host.addKeys(c.keys);
  rig.host.addKey("9");  // must be left for the next read
  KeyInput& input = rig.frame.keys;
  input.keyLow = "1";
  // keyLow stays 1 even for ReadDigitFromTwo, yet FromTwoLowEnd expects 1 to be refused: the lower
  // end 2 comes from the routine, and keyHigh gives just the upper one. With 1 to 3 for
  // ReadDigitInRange, 0 and 4 are the nearest refusals.
  input.keyHigh = c.routine == Routine::ReadDigitFromTwo ? "5" : "3";

  run(input, c.routine);

  EXPECT_EQ(input.lastKey, c.lastKey);
  // Compared for ReadDigitInRange and ReadDigit alone; the 0 that the other rows carry in keyValue
  // is not checked.
  if (c.routine != Routine::AskYesNo && c.routine != Routine::WaitSpaceOrEsc &&
      c.routine != Routine::ReadDigitFromTwo) {
    EXPECT_EQ(input.keyValue, c.keyValue);
  }
  EXPECT_EQ(rig.host.bells, c.bells);
  EXPECT_EQ(rig.host.beeps, c.beeps);
  // One key left shows that the routine stopped exactly at the accepted key. None left would mean
  // it read on into the spare 9; two or more, that it took a key it should have refused.
  EXPECT_EQ(rig.host.keysLeft(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Routines, KeyAcceptance,
                         testing::Values(AcceptCase{"SpaceOrEscBorrowerSilent",
                                                    ProgramId::Borrower,
                                                    Routine::WaitSpaceOrEsc,
                                                    {"a", "5", kEnter, kF1, " "},
                                                    " ",
                                                    0,
                                                    0,
                                                    0},
                                         AcceptCase{"SpaceOrEscQuizzerEsc",
                                                    ProgramId::Quizzer,
                                                    Routine::WaitSpaceOrEsc,
                                                    {"a", kEsc},
                                                    kEsc,
                                                    0,
                                                    0,
                                                    0},
                                         AcceptCase{"SpaceOrEscGridpageBells",
                                                    ProgramId::Gridpage,
                                                    Routine::WaitSpaceOrEsc,
                                                    {"a", "5", kEnter, kF1, " "},
                                                    " ",
                                                    0,
                                                    4,
                                                    0},
                                         AcceptCase{"InRangeBorrowerSilent",
                                                    ProgramId::Borrower,
                                                    Routine::ReadDigitInRange,
                                                    {"0", "4", "x", " ", kF1, kEsc, "2"},
                                                    "2",
                                                    2,
                                                    0,
                                                    0},
                                         AcceptCase{"InRangeGridpageBells",
                                                    ProgramId::Gridpage,
                                                    Routine::ReadDigitInRange,
                                                    {"0", "4", "x", " ", kF1, kEsc, "3"},
                                                    "3",
                                                    3,
                                                    6,
                                                    0},
                                         AcceptCase{"InRangeFactpageLowEnd",
                                                    ProgramId::Factpage,
                                                    Routine::ReadDigitInRange,
                                                    {"0", "9", "1"},
                                                    "1",
                                                    1,
                                                    0,
                                                    0},
                                         AcceptCase{"DigitQuizzerSilent",
                                                    ProgramId::Quizzer,
                                                    Routine::ReadDigit,
                                                    {"a", " ", kEsc, kF1, "0"},
                                                    "0",
                                                    0,
                                                    0,
                                                    0},
                                         AcceptCase{"DigitGridpageBeeps",
                                                    ProgramId::Gridpage,
                                                    Routine::ReadDigit,
                                                    {"a", " ", kEsc, kF1, "7"},
                                                    "7",
                                                    7,
                                                    0,
                                                    4},
                                         AcceptCase{"FromTwoLowEnd",
                                                    ProgramId::Borrower,
                                                    Routine::ReadDigitFromTwo,
                                                    {"1", "0", "6", "a", "2"},
                                                    "2",
                                                    0,
                                                    0,
                                                    0},
                                         AcceptCase{"FromTwoHighEnd",
                                                    ProgramId::Borrower,
                                                    Routine::ReadDigitFromTwo,
                                                    {"6", "9", "5"},
                                                    "5",
                                                    0,
                                                    0,
                                                    0},
                                         AcceptCase{"YesNoBorrowerUpper",
                                                    ProgramId::Borrower,
                                                    Routine::AskYesNo,
                                                    {"x", "1", kEnter, "Y"},
                                                    "Y",
                                                    0,
                                                    0,
                                                    0},
                                         AcceptCase{"YesNoGridpageLowers",
                                                    ProgramId::Gridpage,
                                                    Routine::AskYesNo,
                                                    {"x", "N"},
                                                    "n",
                                                    0,
                                                    0,
                                                    0}),
                         [](const testing::TestParamInfo<AcceptCase>& instance) {
                           return std::string(instance.param.label);
                         });

TEST(AskYesNo, EchoesTheAnswerAndEndsTheLine) {
  Rig rig(ProgramId::Gridpage);
  rig.host.addKey("Y");
  rig.screen().locate(5, 10);
  rig.frame.keys.askYesNo();
  EXPECT_EQ(rig.screen().textRow(5)[9], 'y');
  EXPECT_EQ(rig.screen().cursorRow(), 6);
  EXPECT_EQ(rig.screen().cursorColumn(), 1);
}

TEST(ReadDigit, GridpageMarksThePlaceWithAnUnderscoreAndKeepsTheCursorOnIt) {
  Rig rig(ProgramId::Gridpage);
  rig.host.addKeys({"a", "4"});
  rig.screen().locate(7, 20);
  rig.frame.keys.readDigit();
  EXPECT_EQ(rig.screen().textRow(7)[19], '_');
  EXPECT_EQ(rig.screen().textRow(7)[20], ' ');
  EXPECT_EQ(rig.screen().cursorColumn(), 20);
}

TEST(ReadDigit, OtherProgramsPrintNothing) {
  Rig rig(ProgramId::Borrower);
  rig.host.addKey("4");
  rig.screen().locate(7, 20);
  rig.frame.keys.readDigit();
  EXPECT_EQ(rig.screen().textRow(7)[19], ' ');
  EXPECT_EQ(rig.screen().cursorColumn(), 20);
}

// A key made by keys::extended must reach lastKey as the full string, not cut down to one
// character.
TEST(WaitKey, TakesKeysWithoutACharacterWhole) {
  Rig rig(ProgramId::Factpage);
  rig.host.addKey(kF1, 3.0);
  rig.frame.keys.waitKey();
  EXPECT_EQ(rig.frame.keys.lastKey, kF1);
  // The rig's clock starts at 36000 s and the key arrives 3 s later, so the wait must end just
  // when the key comes.
  EXPECT_DOUBLE_EQ(rig.host.elapsed_s(), 36003.0);
}

// option is checked twice, as the returned number and, written as a digit, as lastKey; the last
// entry of keys must therefore be that digit.
struct OptionCase {
  ProgramId program;
  std::vector<std::string> keys;
  int option;
};

class OptionChoice : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionChoice, WaitsForOneToFour) {
  const OptionCase& c = GetParam();
  Rig rig(c.program);
  rig.host.addKeys(c.keys);
  rig.frame.keys.keyLow = "1";
  rig.frame.keys.keyHigh = "4";
  EXPECT_EQ(rig.frame.keys.readOptionChoice(), c.option);
  EXPECT_EQ(rig.frame.keys.lastKey, std::to_string(c.option));
  // No spare key is queued here, so nothing left means the earlier keys were refused and the last
  // one was taken.
  EXPECT_EQ(rig.host.keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, OptionChoice,
                         testing::Values(OptionCase{ProgramId::Borrower, {"0", "5", "a", "3"}, 3},
                                         OptionCase{ProgramId::Quizzer, {"9", "0", kEsc, "4"}, 4},
                                         OptionCase{ProgramId::Quizzer, {"1"}, 1}),
                         [](const auto& instance) {
                           return std::string(programEntry(instance.param.program).name) + "Takes" +
                                  std::to_string(instance.param.option);
                         });

struct EntryCase {
  const char* label;
  std::vector<std::string> keys;
  std::string entryText;
  std::string field;  // the three cells of the field afterwards
};

class NumberEntry : public testing::TestWithParam<EntryCase> {};

// An entry ends at the third keystroke, or at Enter once the field holds a digit. Letters and an
// Enter on the empty field add nothing but still use up a keystroke; Backspace and Delete blank
// the field and start the count again.
TEST_P(NumberEntry, KeepsTheThreeKeystrokeRule) {
  const EntryCase& c = GetParam();
  Rig rig(ProgramId::Quizzer);
  rig.host.addKeys(c.keys);
  rig.host.addKey("9");  // never part of the entry
  rig.screen().locate(21, 6);
  // The prompt takes 26 characters from column 6, so XYZ lands in columns 32 to 34, right on the
  // entry field. These leftovers must be gone afterwards, even when no digit was typed.
  rig.screen().print("How many problems? (3-20) XYZ");
  KeyInput& input = rig.frame.keys;
  input.entryRow = 21;
  input.entryColumn = 32;

  input.readNumberEntry();

  EXPECT_EQ(input.entryText, c.entryText);
  // Offsets into textRow count from 0 and screen columns from 1, so offset 31 is column 32.
  EXPECT_EQ(rig.screen().textRow(21).substr(31, 3), c.field);
  EXPECT_EQ(rig.host.keysLeft(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, NumberEntry,
    testing::Values(
        EntryCase{"LetterUsesAKeystroke", {"4", "a", "2"}, "42", "42 "},
        EntryCase{"ThreeLettersGiveNothing", {"a", "b", "c"}, "", "   "},
        EntryCase{"EnterEndsTheEntry", {"1", kEnter}, "1", "1  "},
        EntryCase{"EnterOnEmptyFieldIsDropped", {kEnter, "5", "6"}, "56", "56 "},
        EntryCase{"ThreeDigitsEndIt", {"1", "2", "3"}, "123", "123"},
        EntryCase{"BackspaceStartsOver", {"1", "2", kBackspace, "3", "4", "5"}, "345", "345"},
        EntryCase{"DeleteBlanksTheField", {"7", "8", kDelete, "6", kEnter}, "6", "6  "},
        EntryCase{"BackspaceAsThirdKey", {"a", "b", kBackspace, "2", kEnter}, "2", "2  "}),
    [](const testing::TestParamInfo<EntryCase>& instance) {
      return std::string(instance.param.label);
    });

}  // namespace
}  // namespace slate::test

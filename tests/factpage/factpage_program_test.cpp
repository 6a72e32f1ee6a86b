// SPDX-License-Identifier: GPL-3.0-or-later
// factpage as the teacher meets it: the real executable on the headless host,
// driven by key scripts, judged by the screens it showed and the printer bytes.
// The printed sheets byte for byte are the golden case
// tests/cases/factpage_sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/program_runner.h"

namespace slate {
namespace {

using test::ProgramSandbox;
using test::TraceRecord;

// Passed to every run as SLATE_DATE, so that printer bytes from two runs can be compared without
// the day of the test getting in.
const std::string kDate = "20 Dec 2026";
// One-based, like every column in the checks; the numbered choices stand three columns further in,
// at 13.
constexpr int kColumnOfMenu = 10;

// What one run left behind. The screens stop at the first chain record, and the printed bytes stay
// empty when no printer file was made.
struct FactpageRun {
  test::ProgramRun run;
  std::vector<TraceRecord> screens;  // factpage's own, up to its chain
  bool chainedToMenu = false;
  std::string printed;
};

// Runs factpage in a fresh sandbox with a fixed seed, so the same keys and seed can be repeated.
// Only the seed is open to the caller, because the drawn order depends on it.
FactpageRun runFactpage(const std::string& keys, const std::string& seed = "5") {
  ProgramSandbox box;
  box.writeKeys(keys);
  FactpageRun result;
  result.run = box.runInProcess("factpage", {{"SLATE_SEED", seed},
                                             {"SLATE_DATE", kDate},
                                             {"SLATE_PRINTER", "file:" + box.path("printer.raw")}});
  // The first chain record ends the reading. Screens traced after it would belong to the next
  // program and would shift what index -1 means.
  for (const TraceRecord& record : test::parseTrace(result.run.traceText)) {
    if (record.kind == "chain") {
      result.chainedToMenu = record.argument == "menu1";
      break;
    }
    if (record.kind == "screen") result.screens.push_back(record);
  }
  // A run that prints nothing may leave no file, which counts as empty output and not as an error.
  if (std::filesystem::exists(box.path("printer.raw")))
    result.printed = box.readFile("printer.raw");
  return result;
}

int formFeeds(const std::string& bytes) {
  int count = 0;
  for (const char c : bytes) count += c == '\f';
  return count;
}

// What one screen row shows from a column on, to its end.
struct RowCheck {
  // Zero-based, while row and column count from 1. With ten screens, -1 gives 10 - 1 = index 9.
  int screen;  // index among factpage's screens; -1 for the last
  int row;
  int column;
  std::string text;
};

struct DialogueCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* keys;
  int formFeeds;  // two for each pair of sheets printed
  std::vector<RowCheck> checks;
};

// GoogleTest finds this through the argument's namespace and uses it to show a failing case by
// name and keys.
void PrintTo(const DialogueCase& c, std::ostream* out) {
  *out << c.name << ": " << c.keys;
}

// Text from column 4 on; finding it at row 11 tells that the introduction is showing.
const std::string kIntroRow11 = "This program makes Worksheets for";
// With nothing after it, no choice has been taken yet; an accepted key shows behind it, as in "
// 3".
const std::string kChoicePrompt = "Your choice (1-3)";

class FactpageDialogueTest : public ::testing::TestWithParam<DialogueCase> {};

TEST_P(FactpageDialogueTest, FollowsTheKeyRules) {
  const DialogueCase& c = GetParam();
  const FactpageRun result = runFactpage(c.keys);
  ASSERT_TRUE(result.chainedToMenu) << result.run.stderrText << result.run.traceText;
  EXPECT_EQ(formFeeds(result.printed), c.formFeeds);
  for (const RowCheck& check : c.checks) {
    // Negative indexes count back from the end. The assertion below stops a script that gave too
    // few screens before the vector is read out of range.
    const int index =
        check.screen < 0 ? static_cast<int>(result.screens.size()) + check.screen : check.screen;
    ASSERT_TRUE(index >= 0 && index < static_cast<int>(result.screens.size()))
        << "screen " << check.screen;
    const std::string& row = result.screens[static_cast<std::size_t>(index)].rows[check.row - 1];
    // The whole rest of the row must match, so surplus text fails too. A row that ends before the
    // column counts as empty, so column 1 with "" asks for a blank row.
    EXPECT_EQ(row.size() >= static_cast<std::size_t>(check.column)
                  ? row.substr(static_cast<std::size_t>(check.column - 1))
                  : std::string(),
              check.text)
        << "screen " << index << " row " << check.row << ":\n"
        << result.screens[static_cast<std::size_t>(index)].screenText();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FactpageDialogueTest,
    ::testing::Values(
        // Screens are traced as each key is taken, and once more before the chain.
        DialogueCase{"MenuTakesOnlyOneToThree",
                     "space 0 4 9 x esc space enter 3",
                     0,
                     {{1, 12, kColumnOfMenu, "Which do you want:"},
                      {1, 14, 13, "1. Addition Facts"},
                      {1, 15, 13, "2. Subtraction Facts"},
                      {1, 16, 13, "3. Return to Menu"},
                      {1, 18, kColumnOfMenu, kChoicePrompt},
                      {8, 18, kColumnOfMenu, kChoicePrompt},
                      {-1, 18, kColumnOfMenu, kChoicePrompt + " 3"},
                      {-1, 21, 1, "Loading Menu..."}}},
        DialogueCase{"EscAtTheIntroductionLeadsOn",
                     "esc 3",
                     0,
                     {{0, 11, 4, kIntroRow11},
                      {0, 18, 4, "Your printer must be on to use this"},
                      {0, 20, 4, "program."},
                      {1, 11, 1, ""},
                      {1, 12, kColumnOfMenu, "Which do you want:"}}},
        DialogueCase{
            "OnlySpaceOrEscEndTheContinuePrompt",
            "x 1 enter space 3",
            0,
            {{3, 11, 4, kIntroRow11}, {3, 12, 1, ""}, {4, 18, kColumnOfMenu, kChoicePrompt}}},
        DialogueCase{"EscAtTheNoticePrintsNothingAndStartsAgain",
                     "space 1 esc space 3",
                     0,
                     {{2, 11, 1, ""},
                      {2, 12, 4, "The Addition Facts Worksheet will"},
                      {2, 13, 4, "have 72 problems on it."},
                      {2, 16, 4, "If this is not what you want, press"},
                      {2, 17, 4, "<ESC> to restart the program."},
                      {3, 11, 4, kIntroRow11},
                      {3, 16, 1, ""}}},
        DialogueCase{"SpaceAtTheNoticePrintsBothSheets",
                     "space 2 space space 3",
                     2,
                     {{2, 12, 4, "The Subtraction Facts Worksheet"},
                      {2, 13, 4, "will have 81 problems on it."},
                      {3, 11, 4, kIntroRow11}}}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Asks for the same pair of sheets twice in one run. Equal pairs split exactly at half the bytes;
// the count of four form feeds comes first because two empty halves would match as well.
TEST(FactpageProgram, EverySheetOfOneRunIsTheSame) {
  const FactpageRun result = runFactpage("space 1 space space 1 space space 3");
  ASSERT_TRUE(result.chainedToMenu) << result.run.stderrText;
  ASSERT_EQ(formFeeds(result.printed), 4);
  const std::size_t half = result.printed.size() / 2;
  EXPECT_EQ(result.printed.substr(0, half), result.printed.substr(half));
}

// Keys and date are the same in both runs, so only the seed can make the sheets differ. The form
// feed counts rule out a difference that comes from one run printing too little.
TEST(FactpageProgram, ANewRunDrawsANewOrder) {
  const std::string keys = "space 1 space space 3";
  const FactpageRun first = runFactpage(keys, "5");
  const FactpageRun second = runFactpage(keys, "6");
  ASSERT_EQ(formFeeds(first.printed), 2);
  ASSERT_EQ(formFeeds(second.printed), 2);
  EXPECT_NE(first.printed, second.printed);
}

}  // namespace
}  // namespace slate

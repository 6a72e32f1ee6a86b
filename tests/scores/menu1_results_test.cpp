// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's results in menu1's list, through the real executables: read
// from the score file after sign-in, and read again when a drill chains
// back; and the sign-in fields' lengths.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/drill/score_file.h"
#include "common/profile/program_facts.h"
#include "menu1/pupil_results.h"
#include "support/program_runner.h"

namespace slate {
namespace {

test::TraceRecord lastScreen(const std::vector<test::TraceRecord>& trace) {
  const auto screens = test::recordsOfKind(trace, "screen");
  return screens.empty() ? test::TraceRecord{} : screens.back();
}

TEST(Menu1Results, ThePupilsLinesAreReadAfterSignInAndAgainAfterADrill) {
  test::ProgramSandbox box;
  // Ann's borrower results from an earlier day: 8 of 10 in option 3, 2 of 5 in 4.
  box.writeFile("Scores.DAT", scoreRecord("4B", "Ann", "0000000010080502" + std::string(16, '0')));
  // Sign in, look at the list, quizzer's option 4 with three problems (two
  // right), back to the menu.
  box.writeKeys("A n n enter 4 B enter 2  4 3 enter 1 2 3  2");
  const test::ProgramRun run = box.run("menu1", {{"SLATE_SEED", "7"}});
  EXPECT_EQ(run.exitStatus, 3) << run.stderrText;  // menu1 waits for a key the script lacks
  const auto trace = test::parseTrace(run.traceText);
  const auto lists = [&] {
    std::vector<test::TraceRecord> found;
    for (const auto& screen : test::recordsOfKind(trace, "screen")) {
      if (screen.rows[10] == "       1  Column subtraction") found.push_back(screen);
    }
    return found;
  }();
  ASSERT_GE(lists.size(), 2u);
  EXPECT_EQ(lists.front().rows[11], "          3: 8 of 10  4: 2 of 5");
  EXPECT_EQ(lists.front().rows[13], "          not tried yet");
  const test::TraceRecord after = lastScreen(trace);
  ASSERT_EQ(after.rows.size(), 25u);
  EXPECT_EQ(after.rows[11], "          3: 8 of 10  4: 2 of 5");
  EXPECT_EQ(after.rows[12], "       2  Subtraction facts");
  const std::string quizzer = box.readFile("Scores.DAT").substr(22 + 4, 4);  // slot 1, kind 2
  ASSERT_EQ(quizzer.substr(0, 2), "03");
  EXPECT_EQ(after.rows[13],
            "          3: not tried  4: " + std::to_string(std::stoi(quizzer.substr(2))) + " of 3");
  // The worksheets have no line.
  EXPECT_EQ(after.rows[15], "");
}

// A score file menu1 cannot read shows no results at all: "not tried yet"
// would tell the pupil their results were lost. Neither fault here is one
// the superuser reads through.
TEST(Menu1Results, AScoreFileThatCannotBeReadShowsNoLines) {
  struct Case {
    const char* name;
    std::function<void(test::ProgramSandbox&)> spoil;
    test::ProgramSandbox::Variables settings;
  };
  const Case cases[] = {
      {"a folder where the file belongs",
       [](test::ProgramSandbox& box) {
         std::filesystem::create_directory(box.dir() / "Scores.DAT");
       },
       {}},
      {"a file where the folder belongs",
       [](test::ProgramSandbox& box) { box.writeFile("class", ""); },
       {{"SLATE_SCORES_DIR", "class"}}},
  };
  for (const Case& c : cases) {
    test::ProgramSandbox box;
    c.spoil(box);
    box.writeKeys("A n n enter 4 B enter");
    const test::ProgramRun run = box.run("menu1", c.settings);
    EXPECT_EQ(run.exitStatus, 3) << c.name << ": " << run.stderrText;
    const test::TraceRecord list = lastScreen(test::parseTrace(run.traceText));
    ASSERT_EQ(list.rows.size(), 25u) << c.name;
    EXPECT_EQ(list.rows[10], "       1  Column subtraction") << c.name;
    EXPECT_EQ(list.rows[11], "") << c.name;
    EXPECT_EQ(list.rows[12], "       2  Subtraction facts") << c.name;
    EXPECT_EQ(list.rows[13], "") << c.name;
  }
}

TEST(Menu1Results, TheFieldsSayTheirLengthAndAFullOneRingsTheBell) {
  test::ProgramSandbox box;
  box.writeKeys("A b c d e f g h enter");
  const test::ProgramRun run = box.run("menu1");
  const auto trace = test::parseTrace(run.traceText);
  EXPECT_EQ(test::recordsOfKind(trace, "bell").size(), 1u);
  const test::TraceRecord screen = lastScreen(trace);
  ASSERT_EQ(screen.rows.size(), 25u);
  EXPECT_EQ(screen.rows[13], "     Abcdefg  (up to 7 letters)");
  EXPECT_EQ(screen.rows[18], "     _                (up to 15 letters)");
}

TEST(Menu1Results, TheLineFitsTheListsFrame) {
  const std::string none(32, '0');
  struct Case {
    std::string counts;
    const char* line;
  };
  const Case cases[] = {
      {none, "not tried yet"},
      {"2020" + std::string(28, '0'), "3: 20 of 20  4: not tried"},
      {"00002019" + std::string(24, '0'), "3: not tried  4: 19 of 20"},
      {"20192019" + std::string(24, '0'), "3: 19 of 20  4: 19 of 20"},
  };
  for (const Case& c : cases) {
    const std::string line = pupilResultsLine(c.counts, programFacts(ProgramId::Quizzer));
    EXPECT_EQ(line, c.line);
    EXPECT_LE(line.size(), 25u);  // columns 11 to 35, inside the frame
  }
  EXPECT_EQ(pupilResultsLine(std::nullopt, programFacts(ProgramId::Borrower)), "not tried yet");
}

}  // namespace
}  // namespace slate

// The drill through the real runner: the end menu's four choices, Esc at the
// first continue prompt, and a score file that cannot be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/state/shared_state.h"
#include "common/state/state_file.h"
#include "support/program_runner.h"

namespace slate {
namespace {

using test::ProgramSandbox;
using ::testing::HasSubstr;

// Each test writes a fresh block file, runs drillcheck on a scripted key list, then checks what is
// left: exit status, stderr, trace, score file and block.
class DrillProgram : public testing::Test {
 protected:
  // A block as menu1 leaves it for a signed-in pupil.
  void SetUp() override {
    auto state = std::make_unique<SharedState>();
    fillMenuDefaults(*state);
    state->pupilName[1] = "Ann";
    state->pupilTag[1] = "Room 4";
    writeStateFile(box_.path("block"), *state);
  }
  // Replaces the key script but not the block, so a second run in one test starts from whatever
  // the first left there.
  test::ProgramRun run(const std::string& keys,
                       std::map<std::string, std::optional<std::string>> variables = {}) {
    box_.writeKeys(keys);
    // emplace keeps an entry that is already present, so a test could pass its own SLATE_STATE.
    variables.emplace("SLATE_STATE", box_.path("block"));
    return box_.run("drillcheck", variables);
  }
  // Reads the block back from disk to show what a run stored. A failed read is recorded without
  // stopping the test, since the ASSERT macros cannot be used in a function that returns a value.
  std::unique_ptr<SharedState> block() const {
    auto state = std::make_unique<SharedState>();
    std::string problem;
    EXPECT_TRUE(readStateFile(box_.path("block"), *state, problem)) << problem;
    return state;
  }
  std::vector<test::TraceRecord> screens(const test::ProgramRun& run) const {
    return test::recordsOfKind(test::parseTrace(run.traceText), "screen");
  }

  ProgramSandbox box_;
};

// Option 3, three problems, answers 1, 2 and 1, each followed by a space for the continue prompt;
// two of the three are right. The trailing space lets a test append its end menu choice directly.
const std::string kOneDrill = "3 3 enter 1 space 2 space 1 space ";

TEST_F(DrillProgram, ChoiceOneStartsAgainForTheSamePupil) {
  const auto run = this->run(kOneDrill + "1 4 3 enter 1 1 1 4");
  EXPECT_EQ(run.exitStatus, 0) << run.stderrText;
  const auto trace = test::parseTrace(run.traceText);
  EXPECT_EQ(trace.back().kind, "end");
  EXPECT_TRUE(test::recordsOfKind(trace, "chain").empty());
  // The first round gives 0302 (three tries, two right) and the option 4 round 0303. With 22
  // characters of tag and name and 32 digits, the record is 54 long.
  EXPECT_EQ(box_.readFile("Scores.DAT"), "Room 4         Ann    03020303" + std::string(24, '0'));
  // The start screen and its option menu again after the restart.
  int menus = 0;
  for (const auto& screen : screens(run)) {
    // Both rows must match on the same screen for it to add one.
    menus += screen.rows[11] == "     Which option do you want:" &&
             screen.rows[18] == "     Your choice? (1-4)";
  }
  EXPECT_EQ(menus, 2);
}

TEST_F(DrillProgram, ChoicesTwoAndThreeGoBackToTheMenuWithOrWithoutThePupil) {
  struct Case {
    const char* choice;
    const char* pupil;
  };
  for (const Case& c : {Case{"2", "Ann"}, Case{"3", ""}}) {
    // The fixture's own SetUp covers only the first pass; the block has to be written again
    // because a run can change the name in it.
    SetUp();
    box_.clearTrace();
    const auto run = this->run(kOneDrill + c.choice);
    // menu1 takes over and waits for keys the script no longer has.
    EXPECT_EQ(run.exitStatus, 3) << run.stderrText;
    const auto trace = test::parseTrace(run.traceText);
    const auto chains = test::recordsOfKind(trace, "chain");
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].argument, "menu1");
    const auto shown = screens(run);
    // Searched from the end, because menu1 may draw screens of its own after the drill's last one.
    const auto last = std::find_if(shown.rbegin(), shown.rend(), [](const test::TraceRecord& s) {
      return s.screenText().find("Loading Menu...") != std::string::npos;
    });
    ASSERT_NE(last, shown.rend());
    EXPECT_EQ(last->rows[19], std::string("    Your choice? (1-4) ") + c.choice);
    EXPECT_EQ(last->rows[21], "    Loading Menu...");
    EXPECT_EQ(block()->pupilName[1], c.pupil) << c.choice;
    // Signing off empties the name only; the tag stays for both choices.
    EXPECT_EQ(block()->pupilTag[1], "Room 4") << c.choice;
  }
}

TEST_F(DrillProgram, ChoiceFourEndsTheProgram) {
  const auto run = this->run(kOneDrill + "4");
  EXPECT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_EQ(run.stderrText, "");
  const auto trace = test::parseTrace(run.traceText);
  EXPECT_EQ(trace.back().kind, "end");
  EXPECT_TRUE(test::recordsOfKind(trace, "chain").empty());
}

TEST_F(DrillProgram, EscAtTheFirstPromptOfTwentyProblemsStoresOneTry) {
  // The digits 2 and 0 before enter make the count 20; one right answer and esc then leave one
  // try, stored as 0101.
  const auto run = this->run("3 2 0 enter 1 esc 4");
  EXPECT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_EQ(box_.readFile("Scores.DAT"), "Room 4         Ann    0101" + std::string(28, '0'));
  const auto shown = screens(run);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().rows[9], "   You got 1 right in 1 tries, Ann.");
  EXPECT_EQ(shown.back().rows[10], "   That's 100%.");
}

TEST_F(DrillProgram, AScoreFileThatCannotBeOpenedEndsTheRunWithTheResultsShown) {
  // A directory standing where the file should be makes the open fail whatever the user's
  // permissions.
  std::filesystem::create_directories(box_.dir() / "class" / "Scores.DAT");
  const std::string file = (box_.dir() / "class" / "Scores.DAT").string();
  const auto run = this->run(kOneDrill + "4", {{"SLATE_SCORES_DIR", box_.path("class")}});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.stderrText, "drillcheck: cannot open score file " + file + ": Is a directory\n");
  const auto trace = test::parseTrace(run.traceText);
  // Guards the size() - 2 index below: the last record is the end, and the one before it must be
  // the results screen.
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace.back().kind, "end");
  const auto& last = trace[trace.size() - 2];
  ASSERT_EQ(last.kind, "screen");
  EXPECT_EQ(last.rows[9], "   You got 2 right in 3 tries, Ann.");
  EXPECT_EQ(last.rows[12], "   Your score was not saved:");
  EXPECT_EQ(last.rows[13], "   Is a directory");
}

TEST_F(DrillProgram, AScoreFolderSettingThatNamesNoFolderIsRefusedAtTheStart) {
  // The folder is never created, so the error names the setting, not a score file.
  const auto run = this->run(kOneDrill + "4", {{"SLATE_SCORES_DIR", box_.path("absent")}});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.stderrText, "drillcheck: SLATE_SCORES_DIR: cannot use the folder " +
                                box_.path("absent") + ": No such file or directory\n");
}

}  // namespace
}  // namespace slate

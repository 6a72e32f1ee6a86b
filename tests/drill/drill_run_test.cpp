// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' own drill run by the real runner on the headless host, chaining
// to the real menu1 in this process: the end menu's four choices, Esc at the
// first continue prompt, the score-file setting and its failures, and the
// history every drill adds to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "common/history/history_file.h"
#include "common/hosts/headless/headless_host.h"
#include "common/runner/run_program.h"
#include "common/state/shared_state.h"
#include "common/state/state_file.h"
#include "program/trivial_drill.h"
#include "programs/programs.h"
#include "support/child_processes.h"
#include "support/program_runner.h"

namespace slate {
namespace {

void runDrillCheck(Platform& platform) {
  ProgramFrame frame(platform, ProgramId::Quizzer);
  Drill drill(frame);
  test::TrivialDrill program;
  runDrill(drill, program);
}
// QUIZZER's profile under a name of its own.
const RunnableProgram kDrillCheck{"drillcheck", runDrillCheck};

struct DrillRun {
  int exitStatus = -1;
  std::string stderrText;
  std::vector<test::TraceRecord> trace;
  std::vector<test::TraceRecord> screens;
};

class DrillThroughTheRunner : public testing::Test {
 protected:
  // A run in the sandbox folder, with the block menu1 leaves for a pupil.
  DrillRun run(const std::string& keys, std::map<std::string, std::string> settings = {}) {
    box_.writeKeys(keys);
    box_.clearTrace();
    settings.emplace("SLATE_KEYS", box_.path("keys"));
    settings.emplace("SLATE_TRACE", box_.path("trace.txt"));
    const SettingLookup lookup = [&settings](const char* name) {
      const auto found = settings.find(name);
      return found == settings.end() ? std::string() : found->second;
    };
    fillMenuDefaults(*state_);
    state_->pupilName[1] = "Ann";
    state_->pupilTag[1] = "Room 4";

    DrillRun result;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(box_.dir());
    testing::internal::CaptureStderr();
    try {
      HeadlessOptions options = headlessOptionsFrom(kDrillCheck.name, lookup);
      options.chainInProcess = true;
      HeadlessHost host(std::move(options));
      result.exitStatus = runChainInProcess(kDrillCheck, programFunction, host, *state_, {});
    } catch (...) {
      testing::internal::GetCapturedStderr();
      std::filesystem::current_path(before);
      throw;
    }
    result.stderrText = testing::internal::GetCapturedStderr();
    std::filesystem::current_path(before);
    result.trace = test::parseTrace(box_.readFile("trace.txt"));
    result.screens = test::recordsOfKind(result.trace, "screen");
    return result;
  }
  static std::vector<std::string> chains(const DrillRun& run) {
    std::vector<std::string> names;
    for (const auto& record : test::recordsOfKind(run.trace, "chain")) {
      names.push_back(record.argument);
    }
    return names;
  }

  test::ProgramSandbox box_;
  std::unique_ptr<SharedState> state_ = std::make_unique<SharedState>();
};

const std::string kOneDrill = "3 3 enter 1 space 2 space 1 space ";

TEST_F(DrillThroughTheRunner, ChoiceOneStartsAgainForTheSamePupil) {
  const DrillRun run = this->run(kOneDrill + "1 4 3 enter 1 1 1 4");
  EXPECT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_EQ(run.trace.back().kind, "end");
  EXPECT_TRUE(chains(run).empty());
  EXPECT_EQ(box_.readFile("Scores.DAT"), "Room 4         Ann    03020303" + std::string(24, '0'));
  // The option menu is asked again after the restart.
  int menus = 0;
  for (const auto& screen : run.screens) {
    menus += screen.rows[11] == "     Which option do you want:" &&
             screen.rows[18] == "     Your choice? (1-4)";
  }
  EXPECT_EQ(menus, 2);
}

TEST_F(DrillThroughTheRunner, ChoicesTwoAndThreeGoBackToTheMenuWithOrWithoutThePupil) {
  struct Case {
    const char* choice;
    const char* pupil;
    const char* menuShows;  // menu1's first screen after the chain
  };
  const Case cases[] = {{"2", "Ann", "Ann"}, {"3", "", "Please sign in."}};
  for (const Case& c : cases) {
    const DrillRun run = this->run(kOneDrill + c.choice);
    // menu1 takes over and waits for keys the script no longer has.
    EXPECT_EQ(run.exitStatus, 3) << run.stderrText;
    EXPECT_THAT(chains(run), testing::ElementsAre("menu1"));
    const auto chain = std::find_if(run.trace.begin(), run.trace.end(),
                                    [](const test::TraceRecord& r) { return r.kind == "chain"; });
    ASSERT_NE(chain, run.trace.begin());
    const test::TraceRecord& leaving = *(chain - 1);
    ASSERT_EQ(leaving.kind, "screen");
    EXPECT_EQ(leaving.rows[19], std::string("    Your choice? (1-4) ") + c.choice);
    EXPECT_EQ(leaving.rows[21], "    Loading Menu...");
    EXPECT_EQ(state_->pupilName[1], c.pupil) << c.choice;
    EXPECT_EQ(state_->pupilTag[1], "Room 4") << c.choice;  // only the name goes
    ASSERT_NE(chain + 1, run.trace.end());
    EXPECT_THAT((chain + 1)->screenText(), testing::HasSubstr(c.menuShows)) << c.choice;
  }
}

TEST_F(DrillThroughTheRunner, ChoiceFourEndsTheProgram) {
  const DrillRun run = this->run(kOneDrill + "4");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.stderrText, "");
  EXPECT_EQ(run.trace.back().kind, "end");
  EXPECT_TRUE(chains(run).empty());
}

TEST_F(DrillThroughTheRunner, EscAtTheFirstPromptOfTwentyProblemsStoresOneTry) {
  const DrillRun run = this->run("3 2 0 enter 1 esc 4");
  EXPECT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_EQ(box_.readFile("Scores.DAT"), "Room 4         Ann    0101" + std::string(28, '0'));
  ASSERT_FALSE(run.screens.empty());
  EXPECT_EQ(run.screens.back().rows[9], "   You got 1 right in 1 tries, Ann.");
  EXPECT_EQ(run.screens.back().rows[10], "   That's 100%.");
}

TEST_F(DrillThroughTheRunner, TheScoreFolderSettingNamesWhereTheFileIs) {
  std::filesystem::create_directory(box_.dir() / "class");
  const DrillRun run = this->run(kOneDrill + "4", {{"SLATE_SCORES_DIR", box_.path("class")}});
  EXPECT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_EQ(box_.readFile("class/Scores.DAT"), "Room 4         Ann    0302" + std::string(28, '0'));
  EXPECT_FALSE(std::filesystem::exists(box_.dir() / "Scores.DAT"));
}

TEST_F(DrillThroughTheRunner, AScoreFileThatCannotBeOpenedEndsTheRunWithTheResultsShown) {
  std::filesystem::create_directories(box_.dir() / "class" / "Scores.DAT");
  const std::string file = box_.path("class/Scores.DAT");
  // No key is asked for after the last problem's prompt: the failure ends the run.
  const DrillRun run = this->run(kOneDrill, {{"SLATE_SCORES_DIR", box_.path("class")}});
  EXPECT_EQ(run.exitStatus, 1);
  const std::string report = "drillcheck: cannot open score file " + file + ": Is a directory";
  EXPECT_EQ(run.stderrText, report + "\n");
  // The host is told of the failure with the results and the reason on the
  // screen, and nothing is drawn after them.
  ASSERT_GE(run.trace.size(), 3u);
  const auto end = run.trace.end();
  EXPECT_EQ((end - 3)->kind, "notice");
  EXPECT_EQ((end - 3)->argument, report);
  const test::TraceRecord& shown = *(end - 2);
  ASSERT_EQ(shown.kind, "screen");
  EXPECT_EQ(shown.rows[9], "   You got 2 right in 3 tries, Ann.");
  EXPECT_EQ(shown.rows[12], "   Your score was not saved:");
  EXPECT_EQ(shown.rows[13], "   Is a directory");
  EXPECT_THAT(shown.screenText(), testing::Not(testing::HasSubstr("What do you")));
  EXPECT_EQ((end - 1)->kind, "end");
}

// A mistyped folder is said at the start; the unscored options run, a scored
// one ends as a file that cannot be opened does, with the reason whole.
TEST_F(DrillThroughTheRunner, AScoreFolderSettingThatNamesNoFolderIsSaidAtTheStart) {
  const std::string problem = "SLATE_SCORES_DIR: cannot use the folder " + box_.path("absent") +
                              ": No such file or directory";
  const std::map<std::string, std::string> absent{{"SLATE_SCORES_DIR", box_.path("absent")}};
  const DrillRun unscored = this->run("1 1 enter 1 space 4", absent);
  EXPECT_EQ(unscored.exitStatus, 0) << unscored.stderrText;
  ASSERT_FALSE(unscored.trace.empty());
  EXPECT_EQ(unscored.trace.front().kind, "notice");
  EXPECT_EQ(unscored.trace.front().argument, "Scores cannot be saved: " + problem);
  EXPECT_EQ(unscored.trace.back().kind, "end");
  const auto told = test::recordsOfKind(unscored.trace, "notice");
  EXPECT_EQ(told.back().argument, "The drill was not added to the history: " + problem);

  const DrillRun scored = this->run(kOneDrill, absent);
  EXPECT_EQ(scored.exitStatus, 1);
  EXPECT_EQ(scored.stderrText, "drillcheck: " + problem + "\n");
  ASSERT_FALSE(scored.screens.empty());
  EXPECT_EQ(scored.screens.back().rows[12], "   Your score was not saved:");
  EXPECT_EQ(scored.screens.back().rows[13], "   SLATE_SCORES_DIR names no folder");
  EXPECT_FALSE(std::filesystem::exists(box_.dir() / "Scores.DAT"));
}

// A reason longer than the results' band goes on over the next lines.
TEST_F(DrillThroughTheRunner, AReasonTooLongForOneLineIsWrappedWhole) {
  std::filesystem::create_directory(box_.dir() / "class");
  std::filesystem::create_symlink(box_.dir() / "elsewhere", box_.dir() / "class" / "Scores.DAT");
  const DrillRun run = this->run(kOneDrill, {{"SLATE_SCORES_DIR", box_.path("class")}});
  EXPECT_EQ(run.exitStatus, 1);
  ASSERT_FALSE(run.screens.empty());
  const auto& rows = run.screens.back().rows;
  EXPECT_EQ(rows[12], "   Your score was not saved:");
  EXPECT_EQ(rows[13], "   a symbolic link, which is not");
  EXPECT_EQ(rows[14], "   followed");
}

// Each option's drill, finished or left at a continue prompt, is one entry
// with what was done by then; the unscored options' have no counts. A
// restart from the end menu starts a new entry.
TEST_F(DrillThroughTheRunner, EveryDrillAddsItsEntryToTheHistoryWithWhatWasDone) {
  const std::map<std::string, std::string> dated{{"SLATE_DATE", "20 Dec 2026"}};
  for (const std::string& keys :
       {kOneDrill + "1 1 2 enter space space 4", std::string("2 5 enter 1 esc 4")}) {
    const DrillRun run = this->run(keys, dated);
    EXPECT_EQ(run.exitStatus, 0) << keys << run.stderrText;
  }
  // Each entry's option, right, tried and problems, as its line has them.
  std::vector<std::string> seen;
  const auto reading =
      HistoryFile(box_.dir().string())
          .forEachEntry(
              [&](long, const HistoryEntry& entry) {
                EXPECT_EQ(entry.ended.year * 10000 + entry.ended.month * 100 + entry.ended.day,
                          20261220);
                EXPECT_EQ(entry.className, "Room 4");
                EXPECT_EQ(entry.name, "Ann");
                EXPECT_EQ(entry.program, ProgramId::Quizzer);
                const std::string line = historyLine(entry);
                std::size_t from = 0;
                for (int field = 0; field < 4; ++field) {
                  from = line.find('\t', from) + 1;
                }
                seen.push_back(line.substr(from, line.rfind('\t') - from));
              },
              [](long line, const std::string& fault) { ADD_FAILURE() << line << ": " << fault; });
  ASSERT_TRUE(reading);
  EXPECT_EQ(seen, (std::vector<std::string>{"3\t2\t3\t2-1=1:right 3-2=2:wrong 4-3=1:right",
                                            "1\t\t\t2-1 3-2", "2\t\t\t2-1=1:right"}));
}

// The score file's rules stay its own: a history that cannot be written is
// said in the strip, and the drill and its scores go on as ever.
TEST_F(DrillThroughTheRunner, AHistoryThatCannotBeWrittenIsSaidAndTheDrillGoesOn) {
  std::filesystem::create_directory(box_.dir() / "History.tsv");
  const DrillRun run = this->run(kOneDrill + "4");
  EXPECT_EQ(run.exitStatus, 0) << run.stderrText;
  const auto notices = test::recordsOfKind(run.trace, "notice");
  ASSERT_EQ(notices.size(), 1u);
  // Named as the score file is, in the folder the run started in.
  EXPECT_EQ(notices[0].argument,
            "The drill was not added to the history: cannot open history file History.tsv: Is a "
            "directory");
  EXPECT_EQ(box_.readFile("Scores.DAT"), "Room 4         Ann    0302" + std::string(28, '0'));
  EXPECT_THAT(run.screens.back().screenText(), testing::HasSubstr("What do you want to do?"));
}

// The same way back through the executables themselves: menu1 starts
// quizzer by exec, and quizzer's sign-off reaches menu1 in the block file.
TEST(DrillExecutables, SignOffReachesTheMenuInTheBlockFile) {
  test::ProgramSandbox box;
  auto state = std::make_unique<SharedState>();
  fillMenuDefaults(*state);
  state->pupilName[1] = "Ann";
  state->pupilTag[1] = "Room 4";
  box.writeFile("block", encodeState(*state));
  box.writeKeys("2  4 3 enter 1 2 3  3");  // menu1: quizzer; option 4; sign off
  const test::ProgramRun run = box.run("menu1", {{"SLATE_STATE", box.path("block")}});
  EXPECT_EQ(run.exitStatus, 3) << run.stderrText;  // menu1 waits for the next pupil
  const auto chains = test::recordsOfKind(test::parseTrace(run.traceText), "chain");
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(chains[0].argument, "quizzer");
  EXPECT_EQ(chains[1].argument, "menu1");
  std::string problem;
  ASSERT_TRUE(readStateFile(box.path("block"), *state, problem)) << problem;
  EXPECT_EQ(state->pupilName[1], "");
  EXPECT_EQ(box.readFile("Scores.DAT").substr(0, 26), "Room 4         Ann    0000");
  EXPECT_EQ(box.readFile("Scores.DAT").size(), 54u);
}

// A classroom sharing one score folder: 16 executables finishing their
// drills at the same moment, quizzer's option 4 and borrower's for each of
// 8 pupils. Every drill is in the history once and whole, beside the
// pupils' records with both programs' counts.
TEST(DrillExecutables, SixteenDrillsEndingAtOnceAreEachInTheHistoryOnce) {
  constexpr int kProcesses = 16;
  const test::ProgramSandbox classFolder;
  const auto pupil = [](int p) { return "P" + std::to_string(p % 8); };
  const auto program = [](int p) { return p < 8 ? "quizzer" : "borrower"; };
  const std::vector<int> statuses = test::runTogether(kProcesses, [&](int p) {
    test::ProgramSandbox box;
    auto state = std::make_unique<SharedState>();
    fillMenuDefaults(*state);
    state->pupilName[1] = pupil(p);
    state->pupilTag[1] = "Room 4";
    box.writeFile("block", encodeState(*state));
    // Three problems each, then Stop.
    box.writeKeys(p < 8 ? "4 3 enter 1 2 3 4" : "2 4 3 enter 1 2 space 3 4 space 5 6 space 4");
    return box
        .run(program(p), {{"SLATE_STATE", box.path("block")},
                          {"SLATE_SCORES_DIR", classFolder.dir().string()},
                          {"SLATE_SEED", std::to_string(p + 1)}})
        .exitStatus;
  });
  EXPECT_EQ(statuses, std::vector<int>(kProcesses, 0));

  std::set<std::pair<std::string, ProgramId>> drills;
  const auto reading =
      HistoryFile(classFolder.dir().string())
          .forEachEntry(
              [&](long line, const HistoryEntry& entry) {
                EXPECT_EQ(entry.tried, 3) << line;
                EXPECT_TRUE(drills.emplace(entry.name, entry.program).second) << "twice: " << line;
              },
              [](long line, const std::string& fault) { ADD_FAILURE() << line << ": " << fault; });
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->lines, 2 + kProcesses);
  EXPECT_EQ(drills.size(), std::size_t{kProcesses});
  const std::string scores = classFolder.readFile("Scores.DAT");
  ASSERT_EQ(scores.size(), 8u * 54);
  for (std::size_t r = 0; r < 8; ++r) {
    const std::string counts = scores.substr(r * 54 + 22);
    EXPECT_EQ(counts.substr(4, 2), "03") << "quizzer's option 4: " << scores.substr(r * 54, 22);
    EXPECT_EQ(counts.substr(12, 2), "03") << "borrower's option 4: " << scores.substr(r * 54, 22);
  }
}

}  // namespace
}  // namespace slate

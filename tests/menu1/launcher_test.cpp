// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher through the real executables on the headless host: signing
// in, going to a program and coming back with the pupil still signed in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "support/pixel_probe.h"
#include "support/program_runner.h"
#include "support/program_trace.h"
#include "support/snapshot.h"

namespace slate::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* const kListLines[] = {
    "1  Column subtraction", "2  Subtraction facts", "3  Subtraction worksheets",
    "4  Facts worksheets",   "5  Sign off",          "6  Quit"};

void expectList(const TraceRecord& screen, const std::string& name) {
  const std::string text = screen.screenText();
  EXPECT_THAT(text, HasSubstr("Hello, " + name + "!"));
  for (const char* line : kListLines) EXPECT_THAT(text, HasSubstr(line));
}

TEST(Launcher, RoundTripThroughFactpageKeepsThePupilSignedIn) {
  ProgramSandbox box;
  box.writeKeys(typed("Pat") + "enter " + typed("4B") + "enter 4 space 3 6");
  const ProgramRun run = box.runInProcess("menu1", {{"SLATE_SEED", "5"}});
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::vector<TraceRecord> trace = parseTrace(run.traceText);

  std::vector<TraceRecord> chains = recordsOfKind(trace, "chain");
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(chains[0].argument, "factpage");
  EXPECT_EQ(chains[1].argument, "menu1");

  // The list as the pupil first sees it, at the key that picks factpage.
  std::vector<TraceRecord> beforeFactpage;
  for (const TraceRecord& record : trace) {
    if (record.kind == "chain") break;
    if (record.kind == "screen") beforeFactpage.push_back(record);
  }
  ASSERT_FALSE(beforeFactpage.empty());
  expectList(beforeFactpage.back(), "Pat");
  EXPECT_THAT(beforeFactpage.back().screenText(), HasSubstr("Class: 4B"));

  const ProgramPart factpage = partAfterChainTo(trace, "factpage");
  const std::vector<TraceRecord> factScreens = factpage.screens();
  ASSERT_FALSE(factScreens.empty());
  EXPECT_EQ(factScreens.back().rows[20].substr(0, 15), "Loading Menu...");
  ASSERT_FALSE(factpage.records.empty());
  EXPECT_EQ(factpage.records.back().kind, "chain");

  // Back in the launcher: the list comes straight back with the same pupil.
  const ProgramPart back = partAfterChainTo(trace, "menu1");
  const std::vector<TraceRecord> backScreens = back.screens();
  ASSERT_EQ(backScreens.size(), 2u);  // at the key 6, and at the end
  expectList(backScreens[0], "Pat");
  EXPECT_THAT(backScreens[0].screenText(), HasSubstr("Class: 4B"));
  EXPECT_THAT(backScreens[0].screenText(), Not(HasSubstr("name")));
  EXPECT_EQ(back.records.back().kind, "end");
  EXPECT_EQ(trace.back().kind, "end");

  // Times in one trace never go back, across both chains.
  for (std::size_t i = 1; i < trace.size(); ++i) EXPECT_GE(trace[i].t_s, trace[i - 1].t_s);
}

TEST(Launcher, SignInTakesOnlyANameOfPrintableCharactersUpToSeven) {
  ProgramSandbox box;
  // Enter on an empty name is not taken, nor a blank at its start; Backspace
  // edits; the eighth letter is dropped; an arrow key and 9 at the list are
  // ignored.
  box.writeKeys("enter space X bs up " + typed("Patricia") + "enter enter 9 6");
  const ProgramRun run = box.runInProcess("menu1");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::vector<TraceRecord> trace = parseTrace(run.traceText);
  const std::vector<TraceRecord> screens = recordsOfKind(trace, "screen");
  ASSERT_FALSE(screens.empty());
  expectList(screens.back(), "Patrici");
  EXPECT_THAT(screens.back().screenText(), Not(HasSubstr("Class:")));
  EXPECT_TRUE(recordsOfKind(trace, "chain").empty());
  EXPECT_EQ(trace.back().kind, "end");
}

TEST(Launcher, AnAccentedLetterOfTheNameShowsInItsGlyph) {
  ProgramSandbox box;
  // "Zoë", the e with diaeresis typed in UTF-8; no class.
  box.writeKeys("Z o \xc3\xab enter enter 6");
  const ProgramRun run = box.runInProcess("menu1", {{"SLATE_SNAPSHOTS", box.path("shots")}});
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::vector<TraceRecord> screens = recordsOfKind(parseTrace(run.traceText), "screen");
  ASSERT_FALSE(screens.empty());
  // The trace keeps the text grid's blank; the pixels show the letter.
  const TraceRecord& list = screens.back();
  expectList(list, "Zo ");
  int row = 0;
  std::size_t column = std::string::npos;
  for (std::size_t r = 0; r < list.rows.size() && column == std::string::npos; ++r) {
    column = list.rows[r].find("Hello, Zo");
    row = static_cast<int>(r) + 1;
  }
  ASSERT_NE(column, std::string::npos);
  const int e_column = static_cast<int>(column) + 10;  // "Hello, Zo" then the letter, from 1
  char name[16];
  std::snprintf(name, sizeof name, "%04zu.png", screens.size());
  const Snapshot shown(box.path("shots") + "/" + name);
  EXPECT_EQ(glyphMismatch(shown, row, e_column - 1, 'o'), "");
  EXPECT_EQ(glyphMismatch(shown, row, e_column, 0x89), "");
  EXPECT_NE(glyphMismatch(shown, row, e_column, ' '), "") << "the letter is not a blank";
  EXPECT_EQ(glyphMismatch(shown, row, e_column + 1, '!'), "");
}

TEST(Launcher, SignOffAsksForTheNextPupil) {
  ProgramSandbox box;
  box.writeKeys(typed("Ann") + "enter enter 5 " + typed("Bob") + "enter " + typed("5C") +
                "enter 6");
  const ProgramRun run = box.runInProcess("menu1");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::vector<TraceRecord> screens = recordsOfKind(parseTrace(run.traceText), "screen");
  ASSERT_FALSE(screens.empty());
  expectList(screens.back(), "Bob");
  EXPECT_THAT(screens.back().screenText(), HasSubstr("Class: 5C"));
  EXPECT_THAT(screens.back().screenText(), Not(HasSubstr("Ann")));
}

TEST(Launcher, TrailingBlanksAreNotPartOfTheNameOrTheClass) {
  ProgramSandbox box;
  box.writeKeys(typed("Ann") + "space space enter " + typed("4B") + "space enter 6");
  const ProgramRun run = box.runInProcess("menu1");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::vector<TraceRecord> screens = recordsOfKind(parseTrace(run.traceText), "screen");
  ASSERT_FALSE(screens.empty());
  expectList(screens.back(), "Ann");
  EXPECT_THAT(screens.back().screenText(), HasSubstr("Class: 4B\n"));
}

}  // namespace
}  // namespace slate::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' start-up work that no screen shows: what they copy out of
// the shared state block and what they set.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "borrower/start_up.h"
#include "common/drill/drill.h"
#include "factpage/fact_table.h"
#include "factpage/start_up.h"
#include "gridpage/start_up.h"
#include "quizzer/start_up.h"
#include "support/fake_host.h"

namespace slate::test {
namespace {

TEST(BorrowerStartUp, LoadsItsTextsOnlyOnTheFirstStart) {
  for (const StartKind start : {StartKind::First, StartKind::Restart}) {
    const bool restart = start == StartKind::Restart;
    SCOPED_TRACE(restart ? "restart" : "first start");
    Rig rig(ProgramId::Borrower);
    Drill drill(rig.frame, ScoreFile());
    drill.restartFlag = start;
    BorrowerValues values;
    startBorrower(drill, values);
    EXPECT_EQ(rig.state.optionNames[3], restart ? "" : "Step-by-Step Problems");
    EXPECT_EQ(rig.state.columnNames[6], restart ? "" : "hundred-thousands");
    EXPECT_EQ(values.columnSuffix, restart ? "" : " column.");
    EXPECT_EQ(rig.frame.layout.pauseSeconds, restart ? 0 : 1.5);
    EXPECT_EQ(rig.frame.layout.blankLine, restart ? "" : std::string(39, ' '));
    EXPECT_EQ(rig.state.commaPicture[0], restart ? 0 : 16);
  }
}

TEST(QuizzerStartUp, SetsItsValuesExceptOnARestart) {
  for (const StartKind start : {StartKind::First, StartKind::Restart}) {
    const bool first = start == StartKind::First;
    SCOPED_TRACE(first ? "first start" : "restart");
    Rig rig(ProgramId::Quizzer);
    Drill drill(rig.frame, ScoreFile());
    drill.restartFlag = start;
    startQuizzer(drill);
    EXPECT_EQ(rig.frame.layout.pauseSeconds, first ? 1.5 : 0);
    EXPECT_EQ(rig.frame.layout.blankLine, first ? std::string(39, ' ') : "");
  }
}

// The pupil reaches the drill on the first start. On a restart BORROWER
// copies the block's pupil again and QUIZZER keeps the one it has: seen here
// by changing the block in between, which the programs themselves never do.
TEST(DrillStartUps, CopyThePupilOnTheFirstStartAndOnlyBorrowerOnARestart) {
  struct Case {
    const char* name;
    ProgramId program;
    std::function<void(Drill&)> start;
    const char* nameAfterRestart;
    const char* tagAfterRestart;
  };
  const Case cases[] = {
      {"borrower", ProgramId::Borrower,
       [](Drill& drill) {
         BorrowerValues values;
         startBorrower(drill, values);
       },
       "Kim", "5C"},
      {"quizzer", ProgramId::Quizzer, [](Drill& drill) { startQuizzer(drill); }, "Pat", "4B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.program);
    Drill drill(rig.frame, ScoreFile());
    rig.state.pupilName[1] = "Pat";
    rig.state.pupilTag[1] = "4B";
    c.start(drill);
    EXPECT_EQ(drill.pupilName, "Pat");
    EXPECT_EQ(drill.pupilTag, "4B");

    rig.state.pupilName[1] = "Kim";
    rig.state.pupilTag[1] = "5C";
    drill.restartFlag = StartKind::Restart;
    c.start(drill);
    EXPECT_EQ(drill.pupilName, c.nameAfterRestart);
    EXPECT_EQ(drill.pupilTag, c.tagAfterRestart);
  }
}

// The worksheet programs: factpage names its options, draws its order and
// sets its pause; gridpage sets no pause at all.
TEST(WorksheetStartUps, SetWhatTheirProgramsUse) {
  Rig factpage(ProgramId::Factpage);
  FactTable facts(factpage.state);
  startFactpage(factpage.frame, facts);
  EXPECT_EQ(factpage.state.optionNames[1], "Addition Facts");
  EXPECT_EQ(factpage.state.optionNames[3], "Return to Menu");
  EXPECT_EQ(factpage.state.factTable[100][3], 18);
  EXPECT_NE(factpage.state.factOrder[81], 0);
  EXPECT_EQ(factpage.state.bannerPicture[0], 480);
  EXPECT_EQ(factpage.frame.layout.pauseSeconds, 1.5);

  Rig gridpage(ProgramId::Gridpage);
  startGridpage(gridpage.frame);
  EXPECT_EQ(gridpage.state.bannerPicture[0], 472);
  EXPECT_EQ(gridpage.frame.layout.pauseSeconds, 0);
}

}  // namespace
}  // namespace slate::test

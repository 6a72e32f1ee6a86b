// SPDX-License-Identifier: GPL-3.0-or-later
// Pauses on the clock: their lengths per program, midnight, and keys that
// arrive meanwhile.
#include <gtest/gtest.h>

#include <vector>

#include "support/fake_host.h"

namespace slate::test {
namespace {

// Runs pauses on a fake clock and checks how long each lasts, what length it leaves for the next
// one, and that keys arriving meanwhile stay queued. The steps of a case share one Layout, so
// their order matters: each starts from the pauseSeconds the step before left behind.
struct PauseStep {
  double set_s;  // < 0: pause with the current pauseSeconds
  double lasts_s;
  double pauseSecondsAfter;
};

struct PauseCase {
  const char* label;
  ProgramId program;
  std::vector<PauseStep> steps;
};

class Pause : public testing::TestWithParam<PauseCase> {};

TEST_P(Pause, LastsItsLengthAndResetsAsTheProgramDoes) {
  const PauseCase& c = GetParam();
  Rig rig(c.program);
  rig.host.setLongestSleep(0.3);  // a host may wake before the deadline
  Layout& layout = rig.frame.layout;
  layout.pauseSeconds = 1.5;  // as the start-ups leave it
  for (const PauseStep& step : c.steps) {
    const double before_s = rig.host.elapsed_s();
    if (step.set_s < 0) {
      layout.pause();
    } else {
      layout.pauseFor(step.set_s);
    }
    // Sleeps are cut to 0.3 s, so a pause is a sum of several; the tolerance allows for rounding
    // in that sum.
    EXPECT_NEAR(rig.host.elapsed_s() - before_s, step.lasts_s, 1e-9);
    EXPECT_EQ(layout.pauseSeconds, step.pauseSecondsAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Pause,
    testing::Values(
        PauseCase{
            "BorrowerTwoSecondsAfterAShortPause", ProgramId::Borrower, {{0.5, 0.5, 2}, {-1, 2, 2}}},
        PauseCase{"BorrowerFirstStandardPause", ProgramId::Borrower, {{-1, 1.5, 2}}},
        PauseCase{"QuizzerResetsToTwo", ProgramId::Quizzer, {{-1, 1.5, 2}, {-1, 2, 2}}},
        PauseCase{"GridpageKeepsItsLength", ProgramId::Gridpage, {{1.5, 1.5, 1.5}, {-1, 1.5, 1.5}}},
        PauseCase{"FactpageKeepsItsLength", ProgramId::Factpage, {{-1, 1.5, 1.5}}},
        PauseCase{"ZeroReturnsAtOnce", ProgramId::Gridpage, {{0, 0, 0}}}),
    [](const testing::TestParamInfo<PauseCase>& instance) {
      return std::string(instance.param.label);
    });

TEST(Pause, AcrossMidnightEndsAfterItsLength) {
  Rig rig(ProgramId::Gridpage, 86399.25);
  rig.host.setLongestSleep(0.25);
  rig.frame.layout.pauseFor(1.5);
  EXPECT_NEAR(rig.host.elapsed_s(), 86399.25 + 1.5, 1e-9);
  // The time of day wraps at 86400 while elapsed time runs on: 86399.25 + 1.5 is 86400.75, or 0.75
  // s into the new day.
  EXPECT_NEAR(rig.platform.clock.secondsSinceMidnight(), 0.75, 1e-9);
}

TEST(Pause, LeavesAKeyPressedMeanwhileForTheNextRead) {
  Rig rig(ProgramId::Borrower);
  rig.host.addKey("7", 0.5);
  rig.frame.layout.pauseFor(2);
  EXPECT_EQ(rig.host.keysTaken, 0);

  rig.frame.keys.readDigit();
  EXPECT_EQ(rig.frame.keys.lastKey, "7");
  EXPECT_DOUBLE_EQ(rig.host.elapsed_s(), 36002.0);  // no waiting: the key was there
}

}  // namespace
}  // namespace slate::test

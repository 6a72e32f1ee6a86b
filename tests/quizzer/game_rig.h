// SPDX-License-Identifier: GPL-3.0-or-later
// The game's drawing and problems on the fake host, with the launcher's
// pictures and texts in the shared state block.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/drill/drill.h"
#include "common/state/shared_state.h"
#include "quizzer/game_screen.h"
#include "quizzer/problem.h"
#include "quizzer/problem_loop.h"
#include "support/fake_host.h"
#include "support/pixel_probe.h"

namespace slate::test {

struct GameRig {
  explicit GameRig(int option = 1) {
    fillMenuDefaults(rig.state);
    drill.option = option;
    drill.problemNumber = 1;
  }

  Screen& screen() { return rig.platform.screen; }
  // Sets the problem and its picture, as newProblem would have.
  void setProblem(int minuend, int subtrahend, int pictureChoice = 1) {
    setGameProblem(minuend - subtrahend, subtrahend, rig.state);
    problem.pictureChoice = pictureChoice;
  }

  Rig rig{ProgramId::Quizzer};
  Drill drill{rig.frame, ScoreFile()};
  GameScreen game{rig.platform, rig.frame.layout};
  GameProblem problem;
  ProblemLoop problems{drill, game, problem};
};

// The border patterns as colours, row by row: a pattern repeats every 4
// pixels across and every row count down, anchored at the screen's corner.
inline const std::array<std::vector<std::array<int, 4>>, 5> kPatternColours = {{
    {{3, 0, 3, 0}},
    {{3, 3, 3, 3}},
    {{0, 2, 0, 2}},
    {{1, 2, 1, 2}, {1, 1, 1, 2}},
    {{2, 2, 2, 2}, {3, 2, 3, 2}},
}};

// Whether (x, y) lies in the band between the board's two outlines.
inline bool inBand(int x, int y) {
  const bool insideOuter = x > 10 && x < 225 && y > 66 && y < 156;
  const bool insideInnerOutline = x >= 15 && x <= 220 && y >= 71 && y <= 151;
  return insideOuter && !insideInnerOutline;
}

// Band pixels that do not show the pattern (1..5).
inline int bandMismatches(const Screen& screen, int pattern) {
  const auto& rows = kPatternColours[static_cast<std::size_t>(pattern - 1)];
  int wrong = 0;
  for (int y = 66; y <= 156; ++y) {
    for (int x = 10; x <= 225; ++x) {
      if (!inBand(x, y)) continue;
      wrong += screen.pixel(x, y) != rows[static_cast<std::size_t>(y) % rows.size()][x % 4];
    }
  }
  return wrong;
}

// The pattern the board's band shows, or 0 for none.
inline int bandPattern(const Screen& screen) {
  for (int pattern = 1; pattern <= 5; ++pattern) {
    if (bandMismatches(screen, pattern) == 0) return pattern;
  }
  return 0;
}

}  // namespace slate::test

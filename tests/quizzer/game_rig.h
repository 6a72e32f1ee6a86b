// The game's drawing and problems on the fake host, with the launcher's
// pictures and texts in the shared state block.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "assets/picture_pixels.h"
#include "common/state/shared_state.h"
#include "quizzer/game_problem.h"
#include "quizzer/game_problems.h"
#include "quizzer/game_screen.h"
#include "routines/fake_host.h"

namespace slate::test {

struct GameRig {
  GameRig() {
    fillMenuDefaults(rig.state);
    score.showScore = [this] { ++scoresShown; };
  }

  Screen& screen() { return rig.platform.screen; }
  // Sets the problem and its picture, as newProblem would have.
  void setProblem(int minuend, int subtrahend, int pictureChoice = 1) {
    setGameProblem(minuend - subtrahend, subtrahend, rig.state);
    problem.pictureChoice = pictureChoice;
  }

  Rig rig{ProgramId::Quizzer};
  GameScreen game{rig.platform, rig.frame.layout};
  GameProblem problem;
  GameScore score;
  GameProblems problems{rig.frame, game, problem, score};
  int scoresShown = 0;
};

// Pixels where the screen at (x, y) differs from the picture: its lit pixels
// in colour lit (or their own colour when lit is 0), its dark ones black.
inline int pictureMismatches(const Screen& screen, std::span<const std::int16_t> picture, int x,
                             int y, int lit = 0) {
  const PicturePixels p = readPicture(picture);
  int wrong = 0;
  for (int py = 0; py < p.rows; ++py) {
    for (int px = 0; px < p.width_px; ++px) {
      const int colour = p.at(px, py);
      const int expected = colour == 0 ? 0 : (lit == 0 ? colour : lit);
      wrong += screen.pixel(x + px, y + py) != expected;
    }
  }
  return wrong;
}

// Pixels of the rectangle (corners inclusive) that are not that colour.
inline int boxMismatches(const Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  int wrong = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) wrong += screen.pixel(x, y) != colour;
  }
  return wrong;
}

}  // namespace slate::test

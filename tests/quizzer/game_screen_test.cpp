// SPDX-License-Identifier: GPL-3.0-or-later
// The game's board, text place and object pictures, checked pixel by pixel.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game_rig.h"
#include "quizzer/option_plan.h"

namespace slate::test {
namespace {

// Runs the game on a rig and compares the screen with pixel positions worked out here. The board
// and text tests call one drawing method directly; the others fix a problem, queue the key of its
// right answer, draw the board and only then run the problem, whose objects stand on that board.
// The picture and box probes give an empty string for a match, so several results can be joined
// and compared with one "".
TEST(Board, HasTheDoubleFrameAndTheBandInItsPatternOverAnyOldScreen) {
  for (int pattern = 1; pattern <= 5; ++pattern) {
    SCOPED_TRACE("pattern " + std::to_string(pattern));
    GameRig g;
    // Colour 3 everywhere first, so a part the board fails to clear shows up, and a pixel it must
    // leave alone can be told from a cleared one.
    g.screen().fillBox(0, 0, 319, 199, 3);
    g.game.drawBoard(pattern);
    const Screen& s = g.screen();
    for (const auto& [x1, y1, x2, y2] :
         std::vector<std::array<int, 4>>{{10, 66, 225, 156}, {15, 71, 220, 151}}) {
      EXPECT_EQ(boxMismatch(s, x1, y1, x2, y1, 1) + boxMismatch(s, x1, y2, x2, y2, 1) +
                    boxMismatch(s, x1, y1, x1, y2, 1) + boxMismatch(s, x2, y1, x2, y2, 1),
                "")
          << "outline " << x1 << "," << y1;
    }
    EXPECT_EQ(bandMismatches(s, pattern), 0);
    EXPECT_EQ(boxMismatch(s, 16, 72, 219, 150, 0), "") << "inside the board";
    EXPECT_EQ(boxMismatch(s, 230, 63, 319, 153, 0), "") << "right-hand panel";
    EXPECT_EQ(boxMismatch(s, 0, 157, 319, 199, 0), "") << "bottom strip";
    EXPECT_EQ(s.pixel(5, 100), 3) << "left of the board is not the board's to clear";
  }
}

TEST(TextPlace, ShowsEachTextAloneWithoutTouchingItsNeighbours) {
  GameRig g;
  Screen& s = g.screen();
  s.locate(10, 29);
  s.print("<");
  s.locate(10, 40);
  s.print(">");
  g.game.showText("Try again!");
  g.game.showText("Great!");
  // The text place is columns 30 to 39, between the two marks. "Great!" fills six of its ten
  // places, so four blanks must follow.
  EXPECT_EQ(s.textRow(10), std::string(28, ' ') + "<Great!    >");
  // Column 36 begins at pixel (36 - 1) * 8 = 280, so this box is columns 36 to 39, where the
  // "ain!" of the longer text stood.
  EXPECT_EQ(boxMismatch(s, 280, 72, 311, 79, 0), "") << "the old text's pixels";
}

// The picture number and frame colour expected for an option and choice; the choice is not itself
// the picture number, as choice 3 gives picture 7.
struct TakeAwayCase {
  int option;
  int pictureChoice;
  int picture;
  int frameColour;
};

// 15 - 9: frames in cells 1-9, objects in cells 10-15; option 2 numbers its
// frames 1 to 9 in plain magenta digits.
TEST(TakingAway, LeavesFramesWhereObjectsWentAndTheRestStanding) {
  for (const TakeAwayCase& c : {TakeAwayCase{3, 2, 2, 2}, TakeAwayCase{3, 3, 7, 1},
                                TakeAwayCase{2, 4, 6, 2}, TakeAwayCase{2, 7, 5, 1}}) {
    SCOPED_TRACE("option " + std::to_string(c.option) + ", pictureChoice " +
                 std::to_string(c.pictureChoice));
    GameRig g(c.option);
    g.setProblem(15, 9, c.pictureChoice);
    g.rig.host.addKey("6");
    g.game.drawBoard(1);
    g.problems.run();
    const Screen& s = g.screen();
    const auto object = g.rig.state.objectPicture(c.picture);
    for (int n = 1; n <= 15; ++n) {
      SCOPED_TRACE("cell " + std::to_string(n));
      const Point cell = objectCell(n, 15, true);
      // Pins objectCell to plain numbers before the checks below rely on it: cell 10 is at x 18 +
      // 32 * 3 = 114, y 74 + 25 = 99.
      ASSERT_EQ(cell.x, 18 + 32 * ((n - 1) % 6));
      ASSERT_EQ(cell.y, 74 + 25 * ((n - 1) / 6));
      if (n > 9) {
        EXPECT_EQ(pictureMismatch(s, object, cell.x, cell.y), "");
        EXPECT_EQ(s.pixel(cell.x + 1, cell.y + 1), 0) << "no frame";
        continue;
      }
      const int x = cell.x, y = cell.y;
      EXPECT_EQ(boxMismatch(s, x + 1, y + 1, x + 29, y + 1, c.frameColour) +
                    boxMismatch(s, x + 1, y + 24, x + 29, y + 24, c.frameColour) +
                    boxMismatch(s, x + 1, y + 1, x + 1, y + 24, c.frameColour) +
                    boxMismatch(s, x + 29, y + 1, x + 29, y + 24, c.frameColour),
                "")
          << "frame";
      if (c.option == 2) {
        EXPECT_EQ(pictureMismatch(s, g.rig.state.digitPicture(n), x + 8, y + 5), "");
        EXPECT_EQ(boxMismatch(s, x + 2, y + 2, x + 28, y + 4, 0), "") << "above the digit";
      } else {
        EXPECT_EQ(boxMismatch(s, x + 2, y + 2, x + 28, y + 23, 0), "") << "inside the frame";
      }
    }
  }
}

struct GridCase {
  int option;
  int minuend;
  int subtrahend;
  int topY;  // the first row of cells
};

// The last object of a group always stays; the first is always taken.
TEST(ObjectGrid, StandsInRowsOfSixPlacedByOptionAndGroupSize) {
  // Option 1 starts at y 74 whatever the size. Options 2 and 3 start lower when fewer rows are
  // needed: three rows from 74, two from 86, one at 99.
  const GridCase cases[] = {
      {1, 18, 9, 74}, {2, 18, 9, 74}, {3, 18, 9, 74}, {1, 12, 3, 74},
      {2, 12, 3, 86}, {3, 12, 3, 86}, {3, 7, 1, 86},  {3, 6, 1, 99},
      {1, 2, 1, 74},  {2, 2, 1, 99},  {3, 2, 1, 99},  {3, 13, 4, 74},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE("option " + std::to_string(c.option) + ", " + std::to_string(c.minuend) + " - " +
                 std::to_string(c.subtrahend));
    GameRig g(c.option);
    g.setProblem(c.minuend, c.subtrahend, 1);
    g.rig.host.addKey(std::to_string(c.minuend - c.subtrahend));
    g.game.drawBoard(2);
    g.problems.run();
    const int last = c.minuend - 1;
    // Counted from 0, the last of 18 objects is 17: x 18 + 32 * 5 = 178, y 74 + 25 * 2 = 124.
    const int lastX = 18 + 32 * (last % 6);
    const int lastY = c.topY + 25 * (last / 6);
    EXPECT_EQ(pictureMismatch(g.screen(), g.rig.state.objectPicture(1), lastX, lastY), "")
        << "last object at " << lastX << "," << lastY;
    EXPECT_EQ(g.screen().pixel(19, c.topY + 1), 1) << "first frame's corner";
    EXPECT_EQ(g.screen().pixel(19, c.topY), 0) << "nothing above the first frame";
  }
}

}  // namespace
}  // namespace slate::test

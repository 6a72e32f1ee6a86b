// SPDX-License-Identifier: GPL-3.0-or-later
// Lines, box outlines and filled boxes, with clipping at the screen edges.
#include <gtest/gtest.h>

#include <functional>

#include "common/platform/screen.h"
#include "platform/counting_listener.h"
#include "support/pixel_probe.h"

namespace slate {
namespace {

using test::Coord;
using test::litPixels;
using test::rectPoints;
using test::sorted;

// The parts may share points: the top and left edges of the far-corner box both hold (310, 190).
// Passing the joined list through sorted puts it in row-major order and keeps one copy of each
// point, which is how litPixels lists them.
std::vector<Coord> join(std::initializer_list<std::vector<Coord>> parts) {
  std::vector<Coord> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return sorted(all);
}

// One drawing and the pixels it must light. The order of lit does not matter, because the loop
// sorts it before comparing.
struct DrawCase {
  const char* name;
  std::function<void(Screen&)> draw;
  std::vector<Coord> lit;
};

TEST(ScreenLines, PaintExactlyTheirPixels) {
  // Both ends of a line are painted, and swapping them must light the same pixels. On the slope
  // from (0, 0) to (4, 2), y is 0.5 at x = 1 and 1.5 at x = 3; both halves go to the larger y from
  // either end. The last visible pixel is (319, 199), so the box to (320, 200) shows only its top
  // and left edges: a clipped edge disappears and is not moved to the border.
  const DrawCase cases[] = {
      {"horizontal line", [](Screen& s) { s.line(5, 5, 9, 5, 3); }, rectPoints(5, 5, 9, 5)},
      {"line ends swapped", [](Screen& s) { s.line(9, 5, 5, 5, 3); }, rectPoints(5, 5, 9, 5)},
      {"vertical line", [](Screen& s) { s.line(7, 9, 7, 2, 1); }, rectPoints(7, 2, 7, 9)},
      {"single point", [](Screen& s) { s.line(4, 4, 4, 4, 2); }, {{4, 4}}},
      {"diagonal", [](Screen& s) { s.line(0, 0, 3, 3, 3); }, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"shallow slope",
       [](Screen& s) { s.line(0, 0, 4, 2, 3); },
       {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {"shallow slope swapped",
       [](Screen& s) { s.line(4, 2, 0, 0, 3); },
       {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {"line clipped left", [](Screen& s) { s.line(-3, 0, 3, 0, 3); }, rectPoints(0, 0, 3, 0)},
      {"line clipped right and bottom", [](Screen& s) { s.line(317, 199, 330, 199, 3); },
       rectPoints(317, 199, 319, 199)},
      {"line far off screen", [](Screen& s) { s.line(-100000, 5, 100000, 5, 3); },
       rectPoints(0, 5, 319, 5)},
      {"box outline", [](Screen& s) { s.box(2, 2, 5, 4, 3); },
       join({rectPoints(2, 2, 5, 2), rectPoints(2, 4, 5, 4), {{2, 3}, {5, 3}}})},
      {"box corners swapped", [](Screen& s) { s.box(5, 4, 2, 2, 3); },
       join({rectPoints(2, 2, 5, 2), rectPoints(2, 4, 5, 4), {{2, 3}, {5, 3}}})},
      {"box to the far corner", [](Screen& s) { s.box(310, 190, 320, 200, 2); },
       join({rectPoints(310, 190, 319, 190), rectPoints(310, 190, 310, 199)})},
      {"box over the top left", [](Screen& s) { s.box(-4, -4, 3, 2, 1); },
       join({rectPoints(0, 2, 3, 2), rectPoints(3, 0, 3, 2)})},
      {"filled box", [](Screen& s) { s.fillBox(2, 2, 5, 4, 3); }, rectPoints(2, 2, 5, 4)},
      {"filled box swapped", [](Screen& s) { s.fillBox(5, 4, 2, 2, 1); }, rectPoints(2, 2, 5, 4)},
      {"filled box clipped top left", [](Screen& s) { s.fillBox(-5, -5, 2, 1, 3); },
       rectPoints(0, 0, 2, 1)},
      {"filled box to (320, 200)", [](Screen& s) { s.fillBox(316, 196, 320, 200, 3); },
       rectPoints(316, 196, 319, 199)},
  };
  for (const DrawCase& c : cases) {
    // A new screen for each case, so that no pixels are left over from the one before.
    Screen screen;
    c.draw(screen);
    EXPECT_EQ(litPixels(screen), sorted(c.lit)) << c.name;
  }
}

TEST(ScreenLines, PaintInTheGivenColour) {
  Screen screen;
  screen.fillBox(0, 0, 9, 9, 3);
  screen.line(0, 5, 9, 5, 0);
  // The box is drawn last, so it wins where it crosses the erased line at (7, 5). Its inside keeps
  // the 3 of the filled box, as (4, 4) shows.
  screen.box(2, 2, 7, 7, 2);
  EXPECT_EQ(screen.pixel(0, 5), 0);
  EXPECT_EQ(screen.pixel(2, 2), 2);
  EXPECT_EQ(screen.pixel(7, 5), 2);
  EXPECT_EQ(screen.pixel(4, 4), 3);
}

TEST(ScreenLines, DrawingOffScreenChangesNothing) {
  test::CountingListener listener;
  Screen screen;
  screen.setListener(&listener);
  screen.line(-10, -10, -1, -1, 3);
  // Column 320 and row 200 are the first ones outside, so these two shapes just miss the screen.
  screen.box(320, 0, 400, 50, 3);
  screen.fillBox(0, 200, 50, 300, 3);
  EXPECT_TRUE(litPixels(screen).empty());
  EXPECT_EQ(screen.version(), 0u);
  EXPECT_EQ(listener.changes, 0);

  // Six pixels are painted, yet the version and the listener each count one change for the whole
  // call.
  screen.line(0, 0, 5, 5, 3);
  EXPECT_EQ(screen.version(), 1u);
  EXPECT_EQ(listener.changes, 1);
}

}  // namespace
}  // namespace slate

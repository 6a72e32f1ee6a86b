// SPDX-License-Identifier: GPL-3.0-or-later
// Flood fill with a colour or a tile.
#include <gtest/gtest.h>

#include <string>

#include "common/platform/screen.h"
#include "platform/counting_listener.h"
#include "support/pixel_probe.h"

namespace slate {
namespace {

using test::countColour;

constexpr int kBorder = 3;

// A box outline (10,10)-(30,30): the region inside is 19 x 19 pixels.
class BoxedRegion : public ::testing::Test {
 protected:
  void SetUp() override { screen.box(10, 10, 30, 30, kBorder); }
  static constexpr int kInside = 19 * 19;
  Screen screen;
};

TEST_F(BoxedRegion, FillsInsideUpToTheBorder) {
  screen.fill(15, 15, 2, kBorder);
  EXPECT_EQ(countColour(screen, 2), kInside);
  EXPECT_EQ(countColour(screen, kBorder), 80);
  EXPECT_EQ(screen.pixel(9, 9), 0);
  EXPECT_EQ(screen.pixel(31, 20), 0);
}

TEST_F(BoxedRegion, GoesAroundHolesAndOverOtherColours) {
  screen.fillBox(15, 15, 18, 18, kBorder);  // a hole of border colour
  screen.fillBox(22, 22, 24, 24, 1);        // not the border: painted over
  screen.fill(12, 12, 2, kBorder);
  EXPECT_EQ(countColour(screen, 2), kInside - 16);
  EXPECT_EQ(screen.pixel(16, 16), kBorder);
  EXPECT_EQ(countColour(screen, 1), 0);
}

TEST_F(BoxedRegion, ReachesRoundABendBackUpwards) {
  // A wall from the top down to y 25 splits the box into a U; the fill
  // starts in the left arm and must climb the right one.
  screen.line(20, 11, 20, 25, kBorder);
  screen.fill(12, 12, 1, kBorder);
  EXPECT_EQ(countColour(screen, 1), kInside - 15);
  EXPECT_EQ(screen.pixel(25, 11), 1);
}

TEST_F(BoxedRegion, PaintInTheBorderColourStillFillsTheWholeRegion) {
  screen.fill(15, 15, kBorder, kBorder);
  EXPECT_EQ(countColour(screen, kBorder), 80 + kInside);
}

TEST_F(BoxedRegion, StartOnTheBorderOrOffScreenPaintsNothing) {
  test::CountingListener listener;
  screen.setListener(&listener);
  const auto before = screen.pixels();
  screen.fill(10, 15, 1, kBorder);
  screen.fill(-1, 15, 1, kBorder);
  screen.fill(15, 200, 1, kBorder);
  screen.fillTile(10, 10, "\xCC", kBorder);
  EXPECT_EQ(screen.pixels(), before);
  EXPECT_EQ(listener.changes, 0);
}

TEST_F(BoxedRegion, EmptyTilePaintsNothing) {
  const auto before = screen.pixels();
  screen.fillTile(15, 15, "", kBorder);
  EXPECT_EQ(screen.pixels(), before);
}

TEST_F(BoxedRegion, TilesRepeatByRowAndByFourPixels) {
  struct Case {
    std::string tile;
    std::vector<std::array<int, 4>> rows;  // colours for x mod 4, by y mod rows
  };
  const Case cases[] = {
      {"\xCC", {{3, 0, 3, 0}}},
      {std::string{char(102), char(86)}, {{1, 2, 1, 2}, {1, 1, 1, 2}}},
      {std::string{char(170), char(238)}, {{2, 2, 2, 2}, {3, 2, 3, 2}}},
  };
  for (const Case& c : cases) {
    for (int pass = 0; pass < 2; ++pass) {  // again over its own tile: same result
      screen.fillTile(20, 20, c.tile, kBorder);
      for (int y = 11; y <= 29; ++y) {
        for (int x = 11; x <= 29; ++x) {
          ASSERT_EQ(screen.pixel(x, y), c.rows[y % c.rows.size()][x % 4])
              << "tile row " << y % c.rows.size() << " x " << x << " pass " << pass;
        }
      }
    }
    screen.fillBox(11, 11, 29, 29, 0);
  }
}

TEST(ScreenFill, WholeScreenWithoutRunningOutOfStack) {
  Screen screen;
  screen.fill(160, 100, 1, kBorder);
  EXPECT_EQ(countColour(screen, 1), kScreenWidth_px * kScreenHeight_px);
}

TEST(ScreenFill, FollowsAScreenWideSerpentine) {
  // Walls in every odd column with the gap alternately at the bottom and
  // the top: one region that winds back and forth across the whole screen.
  Screen screen;
  for (int x = 1; x < kScreenWidth_px - 1; x += 2) {
    const bool gapAtBottom = (x / 2) % 2 == 0;
    screen.line(x, gapAtBottom ? 0 : 1, x, gapAtBottom ? 198 : 199, kBorder);
  }
  const auto before = screen.pixels();
  screen.fillTile(0, 0, std::string{char(170), char(238)}, kBorder);
  for (int y = 0; y < kScreenHeight_px; ++y) {
    for (int x = 0; x < kScreenWidth_px; ++x) {
      const int expected = before[y * kScreenWidth_px + x] == kBorder ? kBorder
                           : y % 2 == 0                               ? 2
                                                                      : (x % 2 == 0 ? 3 : 2);
      ASSERT_EQ(screen.pixel(x, y), expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace slate

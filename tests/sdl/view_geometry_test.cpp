#include "common/hosts/sdl/view_geometry.h"

#include <gtest/gtest.h>

namespace slate::sdl {
namespace {

TEST(ViewGeometry, TheWindowGetsTheLargestWholeScaleThatFits) {
  struct Case {
    Size area;
    Aspect aspect;
    int scale;
  } cases[] = {
      {{1024, 720}, Aspect::Square, 3},  // a 1024 x 768 screen less its title bar
      {{1920, 1032}, Aspect::Square, 5}, {{1920, 1032}, Aspect::Old4x3, 4},  // 320 x 240 steps
      {{2560, 1392}, Aspect::Old4x3, 5}, {{300, 150}, Aspect::Square, 1},    // never below one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fittingScale(c.area, c.aspect), c.scale) << c.area.w_px << "x" << c.area.h_px;
  }
  EXPECT_EQ(scaledSize(3, Aspect::Square), (Size{960, 600}));
  EXPECT_EQ(scaledSize(2, Aspect::Old4x3), (Size{640, 480}));
}

TEST(ViewGeometry, ResizedWindowsAreLetterboxedAtAWholeScale) {
  struct Case {
    Size window;
    Aspect aspect;
    Rect view;
  } cases[] = {
      {{960, 600}, Aspect::Square, {0, 0, 960, 600}},
      {{1000, 700}, Aspect::Square, {20, 50, 960, 600}},
      {{1920, 1080}, Aspect::Square, {160, 40, 1600, 1000}},
      {{1920, 1080}, Aspect::Old4x3, {320, 60, 1280, 960}},
      {{700, 1000}, Aspect::Square, {30, 300, 640, 400}},
      // Below one step the picture shrinks but keeps its shape.
      {{160, 200}, Aspect::Square, {0, 50, 160, 100}},
      {{320, 120}, Aspect::Old4x3, {80, 0, 160, 120}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(letterbox(c.window, c.aspect), c.view) << c.window.w_px << "x" << c.window.h_px;
  }
}

}  // namespace
}  // namespace slate::sdl

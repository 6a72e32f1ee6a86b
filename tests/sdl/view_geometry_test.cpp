// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/view_geometry.h"

#include <gtest/gtest.h>

namespace slate::sdl {
namespace {

TEST(ViewGeometry, TheWindowGetsTheLargestWholeScaleThatFits) {
  // Each step is the screen and the notice strip below it: 320 x 220, or
  // 320 x 260 at 4:3.
  struct Case {
    Size area;
    Aspect aspect;
    int scale;
  } cases[] = {
      {{1024, 720}, Aspect::Square, 3},  // a 1024 x 768 screen less its title bar
      {{1920, 1032}, Aspect::Square, 4}, {{1920, 1032}, Aspect::Old4x3, 3},
      {{2560, 1392}, Aspect::Old4x3, 5}, {{300, 150}, Aspect::Square, 1},  // never below one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fittingScale(c.area, c.aspect), c.scale) << c.area.w_px << "x" << c.area.h_px;
  }
  EXPECT_EQ(scaledSize(3, Aspect::Square), (Size{960, 660}));
  EXPECT_EQ(scaledSize(2, Aspect::Old4x3), (Size{640, 520}));
}

TEST(ViewGeometry, ResizedWindowsAreLetterboxedAtAWholeScaleWithTheStripBelow) {
  struct Case {
    Size window;
    Aspect aspect;
    Rect screen;
    Rect strip;
  } cases[] = {
      {{960, 660}, Aspect::Square, {0, 0, 960, 600}, {0, 600, 960, 60}},
      {{1000, 700}, Aspect::Square, {20, 20, 960, 600}, {20, 620, 960, 60}},
      {{1920, 1080}, Aspect::Square, {320, 100, 1280, 800}, {320, 900, 1280, 80}},
      {{1920, 1080}, Aspect::Old4x3, {320, 20, 1280, 960}, {320, 980, 1280, 80}},
      {{700, 1000}, Aspect::Square, {30, 280, 640, 400}, {30, 680, 640, 40}},
      // Below one step the picture shrinks but keeps its shape.
      {{160, 220}, Aspect::Square, {0, 55, 160, 100}, {0, 155, 160, 10}},
      {{320, 130}, Aspect::Old4x3, {80, 0, 160, 120}, {80, 120, 160, 10}},
  };
  for (const Case& c : cases) {
    const View view = layoutView(c.window, c.aspect);
    EXPECT_EQ(view.screen, c.screen) << c.window.w_px << "x" << c.window.h_px;
    EXPECT_EQ(view.strip, c.strip) << c.window.w_px << "x" << c.window.h_px;
  }
}

TEST(ViewGeometry, FillingTheScreenTakesTheWindowsHeightOrWidthKeepingTheShape) {
  struct Case {
    Size window;
    Aspect aspect;
    Rect screen;
    Rect strip;
    int textScale;  // the strip's text, in whole steps that fit its height
  } cases[] = {
      // A 1366 x 768 laptop's full screen: the height, not three steps' 660.
      {{1366, 768}, Aspect::Square, {124, 0, 1117, 698}, {124, 698, 1117, 70}, 3},
      {{1366, 768}, Aspect::Old4x3, {210, 0, 945, 708}, {210, 708, 945, 60}, 2},
      // Tall and narrow: the width.
      {{700, 1000}, Aspect::Square, {0, 259, 700, 437}, {0, 696, 700, 44}, 2},
      // At a whole step it is the whole step.
      {{960, 660}, Aspect::Square, {0, 0, 960, 600}, {0, 600, 960, 60}, 3},
  };
  for (const Case& c : cases) {
    const View view = layoutView(c.window, c.aspect, Fit::Fill);
    EXPECT_EQ(view.screen, c.screen) << c.window.w_px << "x" << c.window.h_px;
    EXPECT_EQ(view.strip, c.strip) << c.window.w_px << "x" << c.window.h_px;
    EXPECT_EQ(view.scale, c.textScale) << c.window.w_px << "x" << c.window.h_px;
    EXPECT_GE(view.strip.h_px, kNoticeStrip_px * view.scale);
  }
}

}  // namespace
}  // namespace slate::sdl

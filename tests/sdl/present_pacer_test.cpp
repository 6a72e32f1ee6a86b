// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/present_pacer.h"

#include <gtest/gtest.h>

namespace slate::sdl {
namespace {

constexpr double kRefresh_s = 1.0 / 60;

TEST(PresentPacer, TheFirstScreenWaitsForAWaitAndLaterChangesForTheNextRefresh) {
  PresentPacer pacer(kRefresh_s);
  // Drawing the first screen shows nothing: a wait shows it whole.
  EXPECT_FALSE(pacer.changed(9.0));
  EXPECT_FALSE(pacer.changed(10.0));
  EXPECT_TRUE(pacer.pending());
  pacer.shown(10.0);
  EXPECT_FALSE(pacer.pending());

  // A burst of drawing inside one refresh: nothing more is shown...
  EXPECT_FALSE(pacer.changed(10.001));
  EXPECT_FALSE(pacer.changed(10.010));
  EXPECT_TRUE(pacer.pending());
  EXPECT_FALSE(pacer.due(10.016));
  // ...until the refresh slot has come.
  EXPECT_TRUE(pacer.due(10.017));
  EXPECT_TRUE(pacer.changed(10.017));
}

TEST(PresentPacer, AChangeAfterAQuietSpellShowsAtOnce) {
  PresentPacer pacer(kRefresh_s);
  pacer.shown(5.0);
  EXPECT_TRUE(pacer.changed(7.0));
}

TEST(PresentPacer, NothingIsDueWhileNothingChanged) {
  PresentPacer pacer(kRefresh_s);
  pacer.shown(1.0);
  EXPECT_FALSE(pacer.due(100.0));
  EXPECT_FALSE(pacer.pending());
}

TEST(PresentPacer, MotionIsShownAtTheRefreshRate) {
  // A program drawing every millisecond for one second is shown about 60 times.
  PresentPacer pacer(kRefresh_s);
  pacer.shown(-1);
  int shown = 0;
  for (int ms = 0; ms < 1000; ++ms) {
    const double now_s = ms / 1000.0;
    if (pacer.changed(now_s)) {
      pacer.shown(now_s);
      ++shown;
    }
  }
  EXPECT_GE(shown, 55);
  EXPECT_LE(shown, 61);
}

}  // namespace
}  // namespace slate::sdl

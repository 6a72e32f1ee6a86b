// SPDX-License-Identifier: GPL-3.0-or-later
// The frame every program runs in: its profile, keyboard and layout state and
// screen routines, and the way out to the menu.
#pragma once

#include <cstdint>
#include <span>

#include "common/keyboard/key_input.h"
#include "common/layout/layout.h"
#include "common/profile/profile.h"
#include "common/screen_frame/screen_frame.h"

namespace slate {

class Platform;

struct ProgramFrame {
  ProgramFrame(Platform& platform, ProgramId id);

  Platform& platform;
  const ProgramProfile& profile;
  KeyInput keys;
  Layout layout;
  ScreenFrame screenFrame;

  // Builds bannerPicture from the program's banner plan.
  void buildBanner();
  // Prints "Loading Menu..." at the program's place and chains to menu1.
  [[noreturn]] void exitToMenu();
  // The end menu's way out (BORROWER, QUIZZER): "Loading Menu..." at that
  // row and the program's column, then the cursor home, then the chain.
  [[noreturn]] void exitToMenu(int row);
};

// Builds a banner: captures the rectangle (for the header), sets the rows
// word, zeroes the words from 2 up to firstWord, copies the stored values in
// from word firstWord and zeroes the words after them up to lastZeroWord.
void buildBanner(Platform& platform, int x1, int y1, int x2, int y2, int rows,
                 std::span<const std::int16_t> values, int firstWord, int lastZeroWord);
// The same from a banner plan; nothing when the plan has no values.
void buildBanner(Platform& platform, const ProgramProfile::BannerPlan& plan);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/digits/large_digit.h"

#include "common/platform/screen.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

// A point inside every digit's stroke.
constexpr int kFillX_px = 4;
constexpr int kFillY_px = 3;

}  // namespace

void copyLargeDigit(Screen& screen, const SharedState& state, int digit, int x_px, int y_px) {
  screen.drawPicture(x_px, y_px, state.digitPicture(digit), DrawMode::Copy);
}

void recolourLargeDigit(Screen& screen, int x_px, int y_px, int colour) {
  screen.fill(x_px + kFillX_px, y_px + kFillY_px, colour, 0);
}

void drawLargeDigit(Screen& screen, const SharedState& state, int digit, int x_px, int y_px) {
  copyLargeDigit(screen, state, digit, x_px, y_px);
  recolourLargeDigit(screen, x_px, y_px, kLargeDigitWhite);
}

}  // namespace slate

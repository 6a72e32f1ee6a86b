// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/digits/large_digit.h"

#include <string>

#include "common/platform/picture.h"
#include "common/platform/screen.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

// A point inside every digit's stroke.
constexpr int kFillX_px = 4;
constexpr int kFillY_px = 3;

}  // namespace

void copyLargeDigit(Screen& screen, const SharedState& state, int digit, int x_px, int y_px) {
  const auto picture = state.digitPicture(digit);
  screen.drawPicture(x_px, y_px, picture, DrawMode::Copy);
  // A screen reader hears the digit the picture shows.
  screen.speak(x_px, y_px, x_px + pictureWidth_px(picture) - 1, y_px + pictureRows(picture) - 1,
               std::string(1, static_cast<char>('0' + digit)));
}

void recolourLargeDigit(Screen& screen, int x_px, int y_px, int colour) {
  // Colour 0 bounds the fill, which for a picture at (100, 50) starts at (104, 53).
  screen.fill(x_px + kFillX_px, y_px + kFillY_px, colour, 0);
}

void drawLargeDigit(Screen& screen, const SharedState& state, int digit, int x_px, int y_px) {
  copyLargeDigit(screen, state, digit, x_px, y_px);
  recolourLargeDigit(screen, x_px, y_px, kLargeDigitWhite);
}

}  // namespace slate

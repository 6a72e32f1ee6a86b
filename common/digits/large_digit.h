// SPDX-License-Identifier: GPL-3.0-or-later
// The large digits of the shared state block as BORROWER's board and
// QUIZZER's screen write them: the picture by plain copy, magenta as the
// pictures come, then its stroke filled white from inside.
#pragma once

namespace slate {

class Screen;
struct SharedState;

inline constexpr int kLargeDigitWhite = 3;

// The picture of digit 0..9 at (x_px, y_px) by plain copy, left magenta;
// the screen's spoken text has the digit there (Screen::speak).
void copyLargeDigit(Screen& screen, const SharedState& state, int digit, int x_px, int y_px);
// The stroke of the large digit whose picture stands at (x_px, y_px) filled
// with colour, up to the black around it.
void recolourLargeDigit(Screen& screen, int x_px, int y_px, int colour);
// Both: a white large digit.
void drawLargeDigit(Screen& screen, const SharedState& state, int digit, int x_px, int y_px);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The tutor's set-up screen: its pictures and the digit-count question that
// comes before the drill's option menu.
#pragma once

namespace slate {

struct ProgramFrame;

// Clears the screen and draws the title, the heading and the side picture.
void drawSetUpScreen(ProgramFrame& frame);
// "How many digits? (2-5) " on row 10; takes only the keys 2 to 5, echoes
// the key and returns its value.
int askDigitCount(ProgramFrame& frame);

}  // namespace slate

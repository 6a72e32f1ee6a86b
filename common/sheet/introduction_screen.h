// SPDX-License-Identifier: GPL-3.0-or-later
// The screen a printing program opens with: what it makes, then that the
// printer must be on, and the continue prompt.
#pragma once

#include <string_view>

namespace slate {

class Layout;
struct ProgramFrame;

struct IntroductionTexts {
  std::string_view purpose;
  std::string_view printerNotice;
};

// Ends at the continue prompt, with the key in frame.keys.lastKey: what Esc
// does there is the program's to say.
void showIntroduction(ProgramFrame& frame, const IntroductionTexts& texts);

// A message wrapped in the band from column 4, 36 wide, from the given row;
// singleSpacing 0 double-spaces it.
void printMessageAt(Layout& layout, int row, int singleSpacing, std::string_view text);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The colours the class report's charts share, on the page and in the PDF:
// one for each scored option's bars, grey for a practised drill, red for
// what went wrong.
#pragma once

#include <string>

#include "common/registry/program_id.h"

namespace slate {

struct ChartColour {
  int red = 0;  // 0 to 255 each
  int green = 0;
  int blue = 0;
};

inline constexpr ChartColour kPractisedColour{170, 170, 170};
inline constexpr ChartColour kWrongColour{200, 30, 30};

// The bars of a scored option; grey for any other.
ChartColour optionColour(ProgramId program, int option);

// "#1f6fb4"
std::string cssColour(const ChartColour& colour);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_report/chart_colours.h"

#include <array>
#include <cstdio>

#include "common/profile/program_facts.h"

namespace slate {

namespace {

// Each program a hue, its options a dark and a light shade, in the
// report's order.
constexpr std::array<std::array<ChartColour, kScoredOptionCount>, kProgramFacts.size()>
    kOptionColours{{{{{31, 111, 180}, {116, 169, 216}}}, {{{217, 95, 2}, {242, 166, 90}}}}};

}  // namespace

ChartColour optionColour(ProgramId program, int option) {
  for (std::size_t p = 0; p < kProgramFacts.size(); ++p) {
    for (std::size_t o = 0; o < kScoredOptionCount; ++o) {
      if (kProgramFacts[p].id == program && kProgramFacts[p].scoredOptions[o].option == option)
        return kOptionColours[p][o];
    }
  }
  return kPractisedColour;
}

std::string cssColour(const ChartColour& colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red & 0xff, colour.green & 0xff,
                colour.blue & 0xff);
  return text;
}

}  // namespace slate

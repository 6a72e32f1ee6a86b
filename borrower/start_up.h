// SPDX-License-Identifier: GPL-3.0-or-later
// BORROWER's start-up: the pupil's identity copied into the drill, the comma
// glyph, and the texts and settings the tutor works with.
#pragma once

#include <string>

#include "common/program_frame/start_up.h"

namespace slate {

class Drill;
struct SharedState;

struct BorrowerValues {
  std::string columnSuffix;
};

// The whole start-up sequence, in its order; a restart from the end menu
// (drill.restartFlag) copies the pupil again and skips everything after the
// seeding.
void startBorrower(Drill& drill, BorrowerValues& values);

// The 8 x 8 comma drawn between the thousands and the hundreds.
void buildCommaPicture(SharedState& state);
// Option names 1..4, column names 1..6 and the column suffix, read in order
// from the program's built-in list.
void loadBuiltInTexts(SharedState& state, BorrowerValues& values);

}  // namespace slate

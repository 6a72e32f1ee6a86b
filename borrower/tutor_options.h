// SPDX-License-Identifier: GPL-3.0-or-later
// How much of the column method each of the tutor's four options shows and
// how much the pupil does, step by step, as data.
#pragma once

namespace slate {

struct TutorOption {
  // The column message, the cross-out of a changed top digit and the borrow.
  bool explainsColumns;
  enum class Borrow {
    None,
    // Paused, then printed where the column message started, paused again.
    PausedFromColumnStart,
    // Paused, then right-aligned like every message, paused again.
    Paused,
    Unpaused,
  } borrow;
  enum class Answer {
    Shown,     // the program writes the digit, between two pauses
    Helped,    // a wrong key is explained and the right digit written
    Typed,     // the pupil's digit is written, right or wrong
    TypedBare  // the same, with the message row blanked from column 20
  } answer;
  // The comma prompt right-aligned with a short pause, or at column 20 without.
  bool commaPromptAtTwenty;
  bool pauseAtColumnEnd;
};

// Options 1 to 4: demonstration, examples with help, step-by-step problems,
// answers only.
inline constexpr TutorOption kTutorOptions[] = {
    {true, TutorOption::Borrow::PausedFromColumnStart, TutorOption::Answer::Shown, false, true},
    {true, TutorOption::Borrow::Paused, TutorOption::Answer::Helped, false, true},
    {true, TutorOption::Borrow::Unpaused, TutorOption::Answer::Typed, false, false},
    {false, TutorOption::Borrow::None, TutorOption::Answer::TypedBare, true, false},
};

inline const TutorOption& tutorOption(int option) {
  return kTutorOptions[option - 1];
}

}  // namespace slate

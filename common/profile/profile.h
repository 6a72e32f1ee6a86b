// SPDX-License-Identifier: GPL-3.0-or-later
// Where the four programs' copies of the shared routines differ, as data:
// one routine reads its program's profile instead of four copies.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/platform/screen.h"
#include "common/registry/program_id.h"

namespace slate {

struct ProgramProfile {
  ProgramId id;

  // Keyboard: GRIDPAGE rings the bell on wrong keys, shows an underscore
  // cursor and beeps in readDigit, and echoes yes/no in lower case.
  bool bellOnWrongKeys;
  bool digitCursorAndBeep;
  bool lowerCaseYesNo;

  // Layout.
  int lineWidth;
  int leftMargin;
  int clearLimit_px;  // clearBelowRow never blanks above this pixel row
  bool pauseResetsToTwo;

  // exitToMenu: where "Loading Menu..." goes.
  int loadingRow;
  int loadingColumn;

  // readOptionChoice: BORROWER reads each key with readDigitInRange (bounds
  // "1" and "4" set by the caller), QUIZZER with readDigit.
  bool optionChoiceInRange;

  // newScreen: where each picture goes and how it combines; x_px < 0 means
  // the picture is not drawn.
  struct PicturePlace {
    int x_px;
    int y_px;
    DrawMode mode;
  };
  PicturePlace titlePlace;
  PicturePlace bannerPlace;
  bool bannerIsHeading;  // BORROWER's banner is headingPicture, the others' bannerPicture
  PicturePlace scoredHeadingPlace;  // BORROWER's scored options: the heading alone
  int newScreenClearRow;            // clearBelowRow afterwards; 0 for none

  // The banner picture: the capture rectangle (it only gives the header), the
  // rows word, and where the stored values go: from firstWord on, the words
  // after them zeroed up to lastZeroWord. values is nullptr for no banner.
  struct BannerPlan {
    int x1_px;
    int y1_px;
    int x2_px;
    int y2_px;
    int rows;
    int firstWord;
    int lastZeroWord;
    std::span<const std::int16_t> (*values)();
  };
  BannerPlan banner;

  // The start-up: its steps in their order, and what the Settings step sets.
  enum class StartStep : std::uint8_t {
    End,  // no more steps
    // The pupil's name and tag out of the block into the drill: before
    // StopOnRestart, every start copies them; after it, only the first.
    CopyPupil,
    Seed,           // the random generator from the clock
    StopOnRestart,  // a restart skips the steps after this one
    Banner,
    ReadTexts,  // the program's built-in texts
    OwnSetUp,   // the program's own one-time set-up
    Settings,
  };
  std::array<StartStep, 8> startSteps;
  double startPause_s;  // pauseSeconds; 0 leaves it unset
  int blankLineLength;  // blankLine's blanks; 0 for none

  // waitToContinue.
  std::string_view continueTune;  // "" for none
  bool continueTuneOnlyInOptionOne;
  bool continuePollsAndBlanks;  // FACTPAGE: blanks the strip, polls, blanks after

  // The drill frame (BORROWER and QUIZZER only; zero for the others).
  struct DrillDetails {
    int menuColumn;    // "Which option do you want:", "Your choice? (1-4) ", "How many problems? ("
    int optionColumn;  // the four option lines
    int resultsClearRow;                // clearBelowRow before the results message
    std::string_view triesWords;        // after the tries number: one problem tried
    std::string_view triesWordsPlural;  // more than one
    bool resultsByOption;               // results in options 3 and 4, rather than when tries != 0
    bool continueAfterEveryProblem;     // the prompt after option 4's problems too
    bool scoreShownWithBox;  // the score in the box at once, not at the first right answer
  };
  DrillDetails drill;
};

// One of the four programs; the launcher has no profile.
const ProgramProfile& profileFor(ProgramId id);

}  // namespace slate

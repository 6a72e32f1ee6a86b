// Where the four programs' copies of the shared routines differ, as data:
// one routine reads its program's profile instead of four copies.
#pragma once

#include <string_view>

#include "common/platform/screen.h"
#include "common/profile/program_id.h"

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
  enum class ClearLimit { None, Borrower, Quizzer } clearLimit;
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
  PicturePlace scoredHeadingPlace;  // BORROWER's options 3 and 4: the heading alone
  int newScreenClearRow;            // clearBelowRow afterwards; 0 for none

  // waitToContinue.
  std::string_view continueTune;  // "" for none
  bool continueTuneOnlyInOptionOne;
  bool continuePollsAndBlanks;  // FACTPAGE: blanks the strip, polls, blanks after
};

// One of the four programs; the launcher has no profile.
const ProgramProfile& profileFor(ProgramId id);

}  // namespace slate

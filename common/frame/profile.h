// Where the four programs' copies of the shared routines differ, as data:
// one routine reads its program's profile instead of four copies.
#pragma once

#include <string_view>

namespace slate {

enum class ProgramId { Borrower, Quizzer, Gridpage, Factpage };

struct ProgramProfile {
  ProgramId id;
  std::string_view name;  // "borrower", ...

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
  double startPauseSeconds;  // 0 where the program sets none

  // exitToMenu: where "Loading Menu..." goes.
  int loadingRow;
  int loadingColumn;
};

const ProgramProfile& profileFor(ProgramId id);

}  // namespace slate

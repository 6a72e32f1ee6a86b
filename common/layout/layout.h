// SPDX-License-Identifier: GPL-3.0-or-later
// Text layout and timing: word-wrapped messages in a column band, blanking
// below a row, pauses on the clock.
#pragma once

#include <string>

namespace slate {

class Platform;
struct ProgramProfile;

class Layout {
 public:
  Layout(Platform& platform, const ProgramProfile& profile);

  std::string messageText;
  int lineWidth;
  int leftMargin;
  int printRow = 0;
  int singleSpacing = 0;  // 1: the next message single-spaced
  int savedRow = 0;
  int savedColumn = 0;
  int clearRow = 0;
  double pauseSeconds = 0;
  std::string blankLine;
  std::string oneSpace;  // the break character compared against

  void printWrapped();  // may end the program: "WORD TOO LONG"
  void saveCursor();
  void clearBelowRow();
  void clearBelowPixelRow(int y_px);  // BORROWER's second entry
  void pause();
  void pauseFor(double seconds);  // the fixed-length entries
  void blankTextRow(int row, int column);

 private:
  Platform& platform_;
  const ProgramProfile& profile_;
};

}  // namespace slate

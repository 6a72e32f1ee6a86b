// SPDX-License-Identifier: GPL-3.0-or-later
// What the questions settle for one worksheet. A request is made only from
// the typed answers, and the problem count is capped there: every later
// step, drawing and printing, can take it as it is.
#pragma once

#include <string>

namespace slate {

inline constexpr int kFewestDigits = 2;
inline constexpr int kMostDigits = 5;
// Nothing stores or prints more problems than this, whatever was typed.
inline constexpr int kMostProblems = 18;
inline constexpr int kProblemsPerGroup = 3;

// A typed count raised to the next multiple of 3, but never past the most
// problems a worksheet holds.
int roundedCount(int typedCount);

// The number picture every problem and answer is printed in.
std::string fieldFormatFor(int sheetDigits);

class SheetRequest {
 public:
  SheetRequest(int sheetDigits, int typedCount);

  int sheetDigits() const { return sheetDigits_; }
  int sheetProblems() const { return sheetProblems_; }
  const std::string& fieldFormat() const { return fieldFormat_; }

 private:
  int sheetDigits_;          // 2..5: the widest number on the sheet
  int sheetProblems_;        // 0..18, a multiple of 3
  std::string fieldFormat_;  // "#," and sheetDigits - 1 "#": one place more than sheetDigits
};

}  // namespace slate

// What the questions settle for one worksheet.
#pragma once

#include <string>

namespace slate {

inline constexpr int kFewestDigits = 2;
inline constexpr int kMostDigits = 5;
// Nothing stores or prints more problems than this, whatever was typed.
inline constexpr int kMostProblems = 18;
inline constexpr int kProblemsPerGroup = 3;

struct SheetRequest {
  int sheetDigits = 0;      // 2..5: the widest number on the sheet
  int sheetProblems = 0;    // 0..18, a multiple of 3
  std::string fieldFormat;  // "#," and sheetDigits - 1 "#": one place more than sheetDigits
};

// The number picture every problem and answer is printed in.
std::string fieldFormatFor(int sheetDigits);

}  // namespace slate

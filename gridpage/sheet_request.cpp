// SPDX-License-Identifier: GPL-3.0-or-later
#include "gridpage/sheet_request.h"

#include <algorithm>
#include <cstddef>

namespace slate {

int roundedCount(int typedCount) {
  // A typed 16 leaves 1 and becomes 16 + 3 - 1 = 18; 19 would become 21 and is cut to 18.
  const int remainder = typedCount % kProblemsPerGroup;
  const int raised = remainder == 0 ? typedCount : typedCount + kProblemsPerGroup - remainder;
  return std::min(raised, kMostProblems);
}

std::string fieldFormatFor(int sheetDigits) {
  std::string format = "#,";
  if (sheetDigits > 1) format.append(static_cast<std::size_t>(sheetDigits - 1), '#');
  return format;
}

SheetRequest::SheetRequest(int sheetDigits, int typedCount)
    : sheetDigits_(sheetDigits),
      sheetProblems_(roundedCount(typedCount)),
      fieldFormat_(fieldFormatFor(sheetDigits)) {}

}  // namespace slate

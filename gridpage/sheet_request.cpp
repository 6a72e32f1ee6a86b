#include "gridpage/sheet_request.h"

#include <cstddef>

namespace slate {

std::string fieldFormatFor(int sheetDigits) {
  std::string format = "#,";
  if (sheetDigits > 1) format.append(static_cast<std::size_t>(sheetDigits - 1), '#');
  return format;
}

}  // namespace slate

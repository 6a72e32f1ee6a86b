#include "common/platform/date_text.h"

#include <array>

namespace slate {

std::string dateText(int year, int month, int day) {
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* monthName = (month >= 1 && month <= 12) ? kMonths[month - 1] : "???";
  return std::to_string(day) + " " + monthName + " " + std::to_string(year);
}

}  // namespace slate

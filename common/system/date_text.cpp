// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system/date_text.h"

#include <array>
#include <charconv>

namespace slate {

namespace {

constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool readWhole(std::string_view text, int& value) {
  // from_chars would take a minus sign, so a leading digit is demanded; the end check below
  // refuses leftovers such as "20x".
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  return error == std::errc{} && end == last;
}

}  // namespace

std::string dateText(int year, int month, int day) {
  const char* monthName = (month >= 1 && month <= 12) ? kMonths[month - 1] : "???";
  return std::to_string(day) + " " + monthName + " " + std::to_string(year);
}

std::optional<LocalTime> parseDateText(std::string_view text) {
  const std::size_t first = text.find(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  LocalTime date;
  const std::string_view month = text.substr(first + 1, second - first - 1);
  date.month = 0;
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    if (month == kMonths[m]) date.month = static_cast<int>(m) + 1;
  }
  // The year is everything after the second space, so a further space or word makes readWhole
  // fail.
  if (date.month == 0 || !readWhole(text.substr(0, first), date.day) ||
      !readWhole(text.substr(second + 1), date.year) || date.day < 1 || date.day > 31 ||
      date.year > 9999) {
    return std::nullopt;
  }
  return date;
}

}  // namespace slate

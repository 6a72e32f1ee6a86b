// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace slate {
namespace {

// The numbers are single precision, so a value shows at most 7 significant
// digits; fixed notation from .01 up to 9999999, exponent form beyond.
constexpr int kSignificantDigits = 7;
constexpr int kSmallestFixedExponent = -2;
constexpr int kLargestFixedExponent = 6;

// Works from the right, so an insertion does not move the places still to come: 1234567 gets a
// comma at 4, then at 1, and becomes 1,234,567.
std::string withSeparators(std::string digits) {
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
    digits.insert(static_cast<std::size_t>(i), 1, ',');
  }
  return digits;
}

}  // namespace

std::string numberText(double value) {
  const float single = static_cast<float>(value);
  if (single == 0.0F || !std::isfinite(single)) return " 0";
  // "d.dddddde+XX": the 7 significant digits and the decimal exponent.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1,
                std::fabs(static_cast<double>(single)));
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = single < 0 ? "-" : " ";
  if (exponent < kSmallestFixedExponent || exponent > kLargestFixedExponent) {
    text += digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + power;
  }
  // For 0.05 the digits are "5" and the exponent is -2, so one zero goes between the point and the
  // digit.
  if (exponent < 0)
    return text + "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  const auto whole = static_cast<std::size_t>(exponent + 1);
  // 1200 has digits "12" and exponent 3, so two zeros are put back; 12.5 has two whole digits and
  // is split after them.
  if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
  return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string formatNumber(std::string_view pattern, double value) {
  int places = 0;
  bool separators = false;
  for (char c : pattern) {
    if (c == '#' || c == ',') ++places;
    if (c == ',') separators = true;
  }
  // Rounded half away from zero; kept inside the range a long long holds.
  double rounded = std::round(value);
  if (!std::isfinite(rounded)) rounded = 0;
  rounded = std::fmax(std::fmin(rounded, 9e18), -9e18);
  const long long whole = std::llround(rounded);
  std::string digits = std::to_string(whole < 0 ? -whole : whole);
  if (separators) digits = withSeparators(digits);
  const std::string body = (whole < 0 ? "-" : "") + digits;
  // The picture "##,###" has 6 places: 1234 becomes " 1,234", and -12345 needs 7 and becomes
  // "%-12,345".
  if (static_cast<int>(body.size()) > places) return "%" + body;
  return std::string(static_cast<std::size_t>(places) - body.size(), ' ') + body;
}

}  // namespace slate

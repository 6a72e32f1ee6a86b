// The date text both hosts show: short and unambiguous in every country.
#pragma once

#include <string>

namespace slate {

// "20 Dec 2026": day, English month abbreviation, year; at most 11 characters.
std::string dateText(int year, int month, int day);

}  // namespace slate

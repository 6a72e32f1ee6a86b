// SPDX-License-Identifier: GPL-3.0-or-later
// The date text both hosts show: short and unambiguous in every country.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/platform/local_time.h"

namespace slate {

// "20 Dec 2026": day, English month abbreviation, year; at most 11 characters.
std::string dateText(int year, int month, int day);

// The date of a text in that form ("20 Dec 2026"), or nothing for any other
// text. Only year, month and day are set.
std::optional<LocalTime> parseDateText(std::string_view text);

}  // namespace slate

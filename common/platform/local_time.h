// SPDX-License-Identifier: GPL-3.0-or-later
// A local date and time of day, as a host reports it.
#pragma once

#include <compare>

namespace slate {

struct LocalTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const LocalTime&) const = default;
  // Earlier before later: the fields run from the year down.
  auto operator<=>(const LocalTime&) const = default;

  // The time of day set from seconds since midnight (a host's clock).
  void setTimeOfDay(int seconds) {
    hour = seconds / 3600;
    minute = seconds / 60 % 60;
    second = seconds % 60;
  }
};

}  // namespace slate

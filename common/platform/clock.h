// SPDX-License-Identifier: GPL-3.0-or-later
// The time-of-day clock and the date text.
#pragma once

#include <string>

#include "common/platform/local_time.h"

namespace slate {

class Host;

class Clock {
 public:
  explicit Clock(Host& host) : host_(host) {}

  double secondsSinceMidnight();  // with fractions
  // Waits that long without taking keys.
  void sleepFor(double seconds);
  // A short, unambiguous date text such as "20 Dec 2026".
  std::string dateText();
  // The local date and time of day, to the second, as the host keeps them
  // (the headless host from its virtual clock and fixed date).
  LocalTime localTime();

 private:
  Host& host_;
};

}  // namespace slate

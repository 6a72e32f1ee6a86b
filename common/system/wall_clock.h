// SPDX-License-Identifier: GPL-3.0-or-later
// The wall clock as the hosts and the tools read it. The programs take the
// time from the platform, which a host may fix, so a source of the core
// that includes this header does not compile.
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "common/platform/local_time.h"

namespace slate {

struct WallTime {
  LocalTime local;
  double fraction_s = 0;  // of the current second, below 1

  double secondsSinceMidnight() const {
    return local.hour * 3600.0 + local.minute * 60.0 + local.second + fraction_s;
  }
};

// Now, in the local time zone.
inline WallTime wallTimeNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  const double fraction_s =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  std::tm local{};
  localtime_r(&whole, &local);
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
           local.tm_sec},
          std::clamp(fraction_s, 0.0, 0.999999)};
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/clock.h"

#include "common/platform/host.h"

namespace slate {

double Clock::secondsSinceMidnight() {
  return host_.secondsSinceMidnight();
}
void Clock::sleepFor(double seconds) {
  if (seconds > 0) host_.sleepFor(seconds);
}
std::string Clock::dateText() {
  return host_.dateText();
}
LocalTime Clock::localTime() {
  return host_.localTime();
}

}  // namespace slate

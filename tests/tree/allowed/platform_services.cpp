// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's clock and random numbers, <filesystem> and a member named clock
// compile with the poisoning header.
#include <filesystem>

#include "common/platform/platform.h"

double f(slate::Platform& p) {
  return p.clock.secondsSinceMidnight() + p.random.next();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// std::chrono::system_clock is poisoned.
#include <chrono>
auto f() {
  return std::chrono::system_clock::now();
}

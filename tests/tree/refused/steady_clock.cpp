// SPDX-License-Identifier: GPL-3.0-or-later
// std::chrono::steady_clock is poisoned.
#include <chrono>
auto f() {
  return std::chrono::steady_clock::now();
}

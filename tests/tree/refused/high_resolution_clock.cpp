// SPDX-License-Identifier: GPL-3.0-or-later
// std::chrono::high_resolution_clock is poisoned.
#include <chrono>
auto f() {
  return std::chrono::high_resolution_clock::now();
}

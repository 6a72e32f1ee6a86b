// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/random.h"

namespace slate {

void Random::seed(std::uint64_t value) {
  state_ = value;
}

// splitmix64: one 64-bit word of state, full period, and output that passes
// the usual statistical batteries; plenty for drawing worksheet problems.
double Random::next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fill a double's mantissa exactly, so the result is never 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// Uniform random numbers in [0, 1), seeded from the clock or a fixed seed.
#pragma once

#include <cstdint>

namespace slate {

class Random {
 public:
  void seed(std::uint64_t value);
  double next();  // [0, 1)

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace slate

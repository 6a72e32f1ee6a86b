// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace slate {
namespace {

std::vector<double> draws(std::uint64_t seed, int count) {
  Random random;
  random.seed(seed);
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(random.next());
  return values;
}

TEST(RandomTest, ASeedReplaysItsSequence) {
  EXPECT_EQ(draws(12345, 100), draws(12345, 100));
  EXPECT_NE(draws(12345, 100), draws(12346, 100));
  // Reseeding restarts the sequence rather than carrying on.
  Random random;
  random.seed(7);
  random.next();
  random.seed(7);
  EXPECT_EQ(random.next(), draws(7, 1)[0]);
}

TEST(RandomTest, ValuesAreUniformInTheHalfOpenUnitInterval) {
  constexpr int kDraws = 100000;
  std::array<int, 10> bins{};
  for (const std::uint64_t seed : {0ull, 1ull, 3600000ull}) {
    bins.fill(0);
    for (const double value : draws(seed, kDraws)) {
      ASSERT_GE(value, 0.0);
      ASSERT_LT(value, 1.0);
      ++bins[static_cast<int>(value * 10)];
    }
    // Each tenth expects 10000 draws; 5 standard deviations is about 475.
    for (const int count : bins) EXPECT_NEAR(count, kDraws / 10, 500) << "seed " << seed;
  }
}

TEST(RandomTest, NeighbouringSeedsGiveUnrelatedFirstDraws) {
  // Programs seed from the clock in hundredths, so seeds a tick apart must
  // not start alike.
  int closeStarts = 0;
  for (std::uint64_t seed = 3600000; seed < 3601000; ++seed) {
    if (std::abs(draws(seed, 1)[0] - draws(seed + 1, 1)[0]) < 0.01) ++closeStarts;
  }
  EXPECT_LT(closeStarts, 50);
}

}  // namespace
}  // namespace slate

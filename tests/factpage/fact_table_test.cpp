// SPDX-License-Identifier: GPL-3.0-or-later
// The facts table and the order drawn once a run.
#include "factpage/fact_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "common/platform/random.h"
#include "common/state/shared_state.h"

namespace slate {
namespace {

constexpr int kSeeds = 300;

class FactTableTest : public ::testing::Test {
 protected:
  std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
  FactTable facts{*state};
  Random random;

  std::set<int> drawnOrder() const {
    std::set<int> drawn;
    for (int k = 1; k <= 81; ++k) drawn.insert(state->factOrder[k]);
    return drawn;
  }
};

TEST_F(FactTableTest, LoadsEveryPairInOrderWithItsSum) {
  struct Row {
    int f, a, b, sum;
  };
  facts.loadFacts();
  for (const Row row :
       {Row{1, 0, 0, 0}, Row{2, 0, 1, 1}, Row{11, 1, 0, 1}, Row{37, 3, 6, 9}, Row{100, 9, 9, 18}}) {
    const auto& stored = state->factTable[row.f];
    EXPECT_EQ(stored[1], row.a) << "fact " << row.f;
    EXPECT_EQ(stored[2], row.b) << "fact " << row.f;
    EXPECT_EQ(stored[3], row.sum) << "fact " << row.f;
  }
  // Every row, so a slip in the stored data shows.
  for (int f = 1; f <= 100; ++f) {
    const Fact fact = facts.fact(f);
    EXPECT_EQ(fact.a, (f - 1) / 10) << "fact " << f;
    EXPECT_EQ(fact.b, (f - 1) % 10) << "fact " << f;
    EXPECT_EQ(fact.sum, fact.a + fact.b) << "fact " << f;
  }
}

TEST_F(FactTableTest, DrawsEightyOneDifferentFactsAndMarksExactlyThose) {
  facts.loadFacts();
  std::set<int> everDrawn;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    random.seed(static_cast<std::uint64_t>(seed));
    facts.drawFactOrder(random);
    const std::set<int> drawn = drawnOrder();
    ASSERT_EQ(drawn.size(), 81u) << "seed " << seed;
    ASSERT_GE(*drawn.begin(), 1) << "seed " << seed;
    ASSERT_LE(*drawn.rbegin(), 100) << "seed " << seed;
    for (int f = 1; f <= 100; ++f) {
      ASSERT_EQ(state->factUsed[f], drawn.count(f) ? 1 : 0) << "seed " << seed << " fact " << f;
    }
    everDrawn.insert(drawn.begin(), drawn.end());
  }
  // Every fact can be drawn, the first and the last included.
  EXPECT_EQ(everDrawn.size(), 100u);
}

TEST_F(FactTableTest, ASecondStartDrawsFromAllHundredAgain) {
  facts.loadFacts();
  random.seed(7);
  facts.drawFactOrder(random);
  const std::set<int> first = drawnOrder();
  // The block still holds the first run's marks: they must not narrow (or
  // block) the new draw.
  random.seed(8);
  facts.drawFactOrder(random);
  const std::set<int> second = drawnOrder();
  EXPECT_EQ(second.size(), 81u);
  EXPECT_NE(first, second);
  int usedCount = 0;
  for (int f = 1; f <= 100; ++f) usedCount += state->factUsed[f];
  EXPECT_EQ(usedCount, 81);
  EXPECT_EQ(state->factOrder[82], 0);
}

}  // namespace
}  // namespace slate

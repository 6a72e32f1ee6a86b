// SPDX-License-Identifier: GPL-3.0-or-later
#include "factpage/fact_table.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/platform/random.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

struct StoredPair {
  int a;
  int b;
};

// Fact f is a = (f - 1) div 10, b = (f - 1) mod 10, kept as plain data so the
// table reads exactly as a teacher would write it out.
constexpr std::array<StoredPair, kFactCount> kStoredPairs{{
    {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {1, 0}, {1, 1},
    {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {2, 0}, {2, 1}, {2, 2}, {2, 3},
    {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5},
    {3, 6}, {3, 7}, {3, 8}, {3, 9}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7},
    {4, 8}, {4, 9}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9},
    {6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 7}, {6, 8}, {6, 9}, {7, 0}, {7, 1},
    {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 7}, {7, 8}, {7, 9}, {8, 0}, {8, 1}, {8, 2}, {8, 3},
    {8, 4}, {8, 5}, {8, 6}, {8, 7}, {8, 8}, {8, 9}, {9, 0}, {9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5},
    {9, 6}, {9, 7}, {9, 8}, {9, 9},
}};

}  // namespace

void FactTable::loadFacts() {
  // Runs one behind f, as the stored pairs count from 0: f = 38 takes pair 37, {3, 7}, and its row
  // becomes 3, 7, 10.
  std::size_t next = 0;
  for (int f = 1; f <= kFactCount; ++f) {
    const StoredPair pair = kStoredPairs[next++];
    auto& row = state_.factTable[static_cast<std::size_t>(f)];
    row[1] = static_cast<float>(pair.a);
    row[2] = static_cast<float>(pair.b);
    row[3] = row[1] + row[2];
  }
}

void FactTable::drawFactOrder(Random& random) {
  // Whatever an earlier run left in the block must not narrow this draw.
  for (int f = 1; f <= kFactCount; ++f) state_.factUsed[static_cast<std::size_t>(f)] = 0;
  for (int k = 1; k <= kSubtractionProblems; ++k) state_.factOrder[static_cast<std::size_t>(k)] = 0;

  // The redrawing ends because only 81 of the 100 facts are wanted. Even for the last problem 20
  // are still free, about one draw in five.
  for (int k = 1; k <= kSubtractionProblems; ++k) {
    int r = 0;
    do {
      // Relies on next() being at least 0 and below 1: 0.375 gives 37 + 1 = 38, while 1 would give
      // 101, past the last fact.
      r = static_cast<int>(random.next() * kFactCount) + 1;
    } while (state_.factUsed[static_cast<std::size_t>(r)] == 1);
    state_.factUsed[static_cast<std::size_t>(r)] = 1;
    state_.factOrder[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(r);
  }
}

Fact FactTable::fact(int number) const {
  const auto& row = state_.factTable[static_cast<std::size_t>(number)];
  // The floats hold whole numbers from 0 to 18, so the casts lose nothing.
  return Fact{static_cast<int>(row[1]), static_cast<int>(row[2]), static_cast<int>(row[3])};
}

Fact FactTable::problem(int k) const {
  return fact(state_.factOrder[static_cast<std::size_t>(k)]);
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The 100 basic facts a + b (a, b from 0 to 9) and the order, drawn once a
// run, in which they stand on every worksheet. The arrays live in the shared
// state block; this object only works on them.
#pragma once

namespace slate {

struct SharedState;
class Random;

inline constexpr int kFactCount = 100;
inline constexpr int kAdditionProblems = 72;
inline constexpr int kSubtractionProblems = 81;

// As an addition a + b = sum; as a subtraction sum - b = a.
struct Fact {
  int a = 0;
  int b = 0;
  int sum = 0;
};

class FactTable {
 public:
  explicit FactTable(SharedState& state) : state_(state) {}

  // Rows 1..100 of factTable from the stored pairs; column 3 is their sum.
  void loadFacts();
  // factOrder 1..81: different fact numbers in random order, redrawing any
  // number already used.
  void drawFactOrder(Random& random);

  Fact fact(int number) const;  // row 1..100 of factTable
  Fact problem(int k) const;    // the fact at factOrder(k), k 1..81

 private:
  SharedState& state_;
};

}  // namespace slate

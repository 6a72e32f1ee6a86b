// SPDX-License-Identifier: GPL-3.0-or-later
// What kind of written subtraction a column subtraction problem is, from
// its numbers alone: which columns must borrow, worked from the units up.
#pragma once

#include <array>
#include <string_view>

namespace slate {

enum class BorrowKind {
  None,        // every column's top digit is large enough
  One,         // one column borrows from the next
  Several,     // more than one column borrows
  AcrossZero,  // a column borrows from a 0, which must borrow in turn
};

inline constexpr std::array<BorrowKind, 4> kBorrowKinds{
    BorrowKind::None, BorrowKind::One, BorrowKind::Several, BorrowKind::AcrossZero};

// "no borrow", "one borrow", "borrows in several columns", "a borrow across a zero".
std::string_view borrowKindText(BorrowKind kind);

// A borrow across a zero counts first, whatever else the problem holds. A
// subtrahend larger than the minuend (no problem the programs set) is
// classed by its columns all the same.
BorrowKind borrowKindOf(int minuend, int subtrahend);

}  // namespace slate

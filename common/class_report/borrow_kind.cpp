// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_report/borrow_kind.h"

namespace slate {

std::string_view borrowKindText(BorrowKind kind) {
  switch (kind) {
    case BorrowKind::None:
      return "no borrow";
    case BorrowKind::One:
      return "one borrow";
    case BorrowKind::Several:
      return "borrows in several columns";
    case BorrowKind::AcrossZero:
      return "a borrow across a zero";
  }
  return "";
}

BorrowKind borrowKindOf(int minuend, int subtrahend) {
  int borrows = 0;
  bool acrossZero = false;
  int owed = 0;  // the borrow the column below took from this one
  for (int top = minuend, bottom = subtrahend; top > 0 || bottom > 0; top /= 10, bottom /= 10) {
    const int digit = top % 10;
    if (digit - owed < bottom % 10) {
      ++borrows;
      // The next column's top digit is 0: it has nothing to lend.
      acrossZero = acrossZero || (top / 10 > 0 && (top / 10) % 10 == 0);
      owed = 1;
    } else {
      owed = 0;
    }
  }
  if (acrossZero) return BorrowKind::AcrossZero;
  if (borrows == 0) return BorrowKind::None;
  return borrows == 1 ? BorrowKind::One : BorrowKind::Several;
}

}  // namespace slate

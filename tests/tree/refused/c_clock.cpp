// SPDX-License-Identifier: GPL-3.0-or-later
// clock() is refused by a macro.
#include <ctime>
long f() {
  return static_cast<long>(clock());
}

// SPDX-License-Identifier: GPL-3.0-or-later
// std::time is refused by a macro.
#include <ctime>
long f() {
  return static_cast<long>(std::time(nullptr));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// random() is refused by a macro.
#include <cstdlib>
long f() {
  return random();
}

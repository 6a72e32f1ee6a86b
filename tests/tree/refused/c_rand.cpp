// SPDX-License-Identifier: GPL-3.0-or-later
// rand() is poisoned.
#include <cstdlib>
int f() {
  return rand();
}

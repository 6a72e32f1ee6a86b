// SPDX-License-Identifier: GPL-3.0-or-later
// setenv is poisoned.
#include <stdlib.h>
int f() {
  return setenv("A", "1", 1);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// std::srand and std::rand are poisoned.
#include <cstdlib>
int f() {
  std::srand(1);
  return std::rand();
}

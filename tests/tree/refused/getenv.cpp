// SPDX-License-Identifier: GPL-3.0-or-later
// std::getenv is poisoned.
#include <cstdlib>
const char* f() {
  return std::getenv("HOME");
}

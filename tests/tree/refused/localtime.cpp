// SPDX-License-Identifier: GPL-3.0-or-later
// std::localtime is poisoned.
#include <ctime>
int f(std::time_t t) {
  return std::localtime(\& t)->tm_hour;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// std::random_device is poisoned.
#include <random>
unsigned f() {
  std::random_device device;
  return device();
}

// std::random_device is poisoned.
#include <random>
unsigned f() {
  std::random_device device;
  return device();
}

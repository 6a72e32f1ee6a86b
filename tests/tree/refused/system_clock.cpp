// std::chrono::system_clock is poisoned.
#include <chrono>
auto f() {
  return std::chrono::system_clock::now();
}

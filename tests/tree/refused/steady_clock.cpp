// std::chrono::steady_clock is poisoned.
#include <chrono>
auto f() {
  return std::chrono::steady_clock::now();
}

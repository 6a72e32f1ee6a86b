// std::getenv is poisoned.
#include <cstdlib>
const char* f() {
  return std::getenv("HOME");
}

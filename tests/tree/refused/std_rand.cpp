// std::srand and std::rand are poisoned.
#include <cstdlib>
int f() {
  std::srand(1);
  return std::rand();
}

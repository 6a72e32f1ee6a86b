// rand() is poisoned.
#include <cstdlib>
int f() {
  return rand();
}

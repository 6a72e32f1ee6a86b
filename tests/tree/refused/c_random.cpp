// random() is refused by a macro.
#include <cstdlib>
long f() {
  return random();
}

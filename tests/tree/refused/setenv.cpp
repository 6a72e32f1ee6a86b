// setenv is poisoned.
#include <stdlib.h>
int f() {
  return setenv("A", "1", 1);
}

// clock() is refused by a macro.
#include <ctime>
long f() {
  return static_cast<long>(clock());
}

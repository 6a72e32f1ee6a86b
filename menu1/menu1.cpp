#include "menu1/menu1.h"

#include "common/platform/platform.h"

namespace slate {

void runMenu1(Platform& platform) { platform.program.end(0); }

}  // namespace slate

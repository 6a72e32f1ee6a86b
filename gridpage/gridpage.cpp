#include "gridpage/gridpage.h"

#include "common/platform/platform.h"

namespace slate {

void runGridpage(Platform& platform) { platform.program.end(0); }

}  // namespace slate

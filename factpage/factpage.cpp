#include "factpage/factpage.h"

#include "common/platform/platform.h"

namespace slate {

void runFactpage(Platform& platform) { platform.program.end(0); }

}  // namespace slate

#include "borrower/borrower.h"

#include "common/platform/platform.h"

namespace slate {

void runBorrower(Platform& platform) { platform.program.end(0); }

}  // namespace slate

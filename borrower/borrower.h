#pragma once

namespace slate {
class Platform;
void runBorrower(Platform& platform);
}  // namespace slate

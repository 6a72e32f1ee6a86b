#pragma once

namespace slate {
class Platform;
void runFactpage(Platform& platform);
}  // namespace slate

#pragma once

namespace slate {
class Platform;
void runGridpage(Platform& platform);
}  // namespace slate

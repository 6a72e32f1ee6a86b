#pragma once

namespace slate {
class Platform;
void runMenu1(Platform& platform);
}  // namespace slate

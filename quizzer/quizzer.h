#pragma once

namespace slate {
class Platform;
void runQuizzer(Platform& platform);
}  // namespace slate

#include "quizzer/quizzer.h"

#include "common/platform/platform.h"

namespace slate {

void runQuizzer(Platform& platform) { platform.program.end(0); }

}  // namespace slate

// The tests' own drill as a real program on the real runner, with QUIZZER's
// profile, so its end menu really chains and ends.
#include "common/hosts/run_program.h"
#include "trivial_drill.h"

namespace {

void runDrillCheck(slate::Platform& platform) {
  slate::ProgramFrame frame(platform, slate::ProgramId::Quizzer);
  slate::Drill drill(frame);
  slate::test::TrivialDrill program;
  slate::runDrill(drill, program);
}

}  // namespace

int main(int argc, char** argv) {
  return slate::runProgram("drillcheck", runDrillCheck, argc, argv);
}

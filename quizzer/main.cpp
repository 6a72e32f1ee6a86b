// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/runner/run_program.h"
#include "quizzer/quizzer.h"

int main(int argc, char** argv) {
  return slate::runProgram(slate::ProgramId::Quizzer, slate::runQuizzer, argc, argv);
}

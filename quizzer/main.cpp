#include "common/hosts/run_program.h"
#include "quizzer/quizzer.h"

int main(int argc, char** argv) {
  return slate::runProgram("quizzer", slate::runQuizzer, argc, argv);
}

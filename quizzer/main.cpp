#include "quizzer/quizzer.h"
#include "common/hosts/run_program.h"

int main(int argc, char** argv) { return slate::runProgram("quizzer", slate::runQuizzer, argc, argv); }

// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of slate's programs, one row each: the only place a
// program's name is spelled. ProgramId (program_id.h), the registry
// (registry.h) beside it and the run functions of programs/programs.cpp
// are all made from it.
//
//   ROW(Id, name, launcher's line, prints)
//
// Id      ProgramId::Id; the program's entry is void runId(Platform&)
// name    the id in lower case: its folder, its executable, what a chain
//         names
// line    the launcher's line for it, in the order of its list; "" for the
//         launcher itself
// prints  its main passes makePrinterBackendFromModule; only these open the
//         printer back-ends, at their first print job
//
// A new program x:
//   x/x.h, x/x.cpp    void runX(Platform&), and the rest of its logic
//   x/main.cpp        return runProgram(ProgramId::X, runX, argc, argv); pass
//                     makePrinterBackendFromModule too if it prints
//   x/CMakeLists.txt  x_lib on common; the executable x on x_lib and
//                     slate_runner
//   here              its row, before the launcher's
//   cmake/sources.cmake  x in SLATE_PROGRAMS
//   common/profile/profile.cpp  its profile row, in this order
#pragma once

// clang-format off
#define SLATE_PROGRAM_ROWS(ROW)                               \
  ROW(Borrower, "borrower", "Column subtraction", false)      \
  ROW(Quizzer, "quizzer", "Subtraction facts", false)         \
  ROW(Gridpage, "gridpage", "Subtraction worksheets", true)   \
  ROW(Factpage, "factpage", "Facts worksheets", true)         \
  ROW(Menu1, "menu1", "", false)
// clang-format on

// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the program: chaining to a sibling program, or ending.
#pragma once

#include <string_view>

#include "common/registry/program_id.h"

namespace slate {

class ProgramControl {
 public:
  // Replaces this program by that one of slate's programs, keeping the
  // shared state block. Does not return.
  [[noreturn]] void chain(ProgramId program);
  // Ends the program with that exit status. Does not return.
  [[noreturn]] void end(int status = 0);
  // Ends the program with a line on standard error and that status.
  [[noreturn]] void fail(std::string_view message, int status = 1);
};

}  // namespace slate

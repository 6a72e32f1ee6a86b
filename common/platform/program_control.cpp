// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/program_control.h"

#include <string>

#include "common/platform/errors.h"

namespace slate {

void ProgramControl::chain(ProgramId program) {
  throw ChainRequest{program};
}
void ProgramControl::end(int status) {
  throw EndRequest{status, {}};
}
void ProgramControl::fail(std::string_view message, int status) {
  throw EndRequest{status, std::string(message)};
}

}  // namespace slate

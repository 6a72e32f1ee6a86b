// SPDX-License-Identifier: GPL-3.0-or-later
// How a program leaves: a chain, an end, or a failing platform operation.
// These unwind to the runner, which finalises the printer and the trace
// before the process is replaced or exits.
#pragma once

#include <stdexcept>
#include <string>

#include "common/registry/program_id.h"

namespace slate {

// A platform operation failed: one line for standard error, exit status 1.
class PlatformError : public std::runtime_error {
 public:
  // "cannot open printer file out.txt: Permission denied"
  explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

struct ChainRequest {
  ProgramId program;  // one of slate's programs: never a name or a path from outside
};

struct EndRequest {
  int status = 0;
  std::string message;  // for standard error, if not empty
};

// The headless host's key script is used up while the program waits for a key.
struct KeyScriptEnded {};

}  // namespace slate

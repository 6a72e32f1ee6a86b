// SPDX-License-Identifier: GPL-3.0-or-later
// The process's environment as the source of settings (a SettingSource):
// the one place they are read from the machine. Only what talks to the
// machine includes it (the runner, the hosts, the printer back-ends and
// slate-scores); the core and the programs cannot call getenv
// (platform/forbidden.h) and are handed a source instead.
#pragma once

#include <cstdlib>
#include <string>

namespace slate {

inline std::string fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace slate

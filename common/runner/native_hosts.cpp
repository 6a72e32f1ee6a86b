// SPDX-License-Identifier: GPL-3.0-or-later
// The executables' hosts: headless for scripted runs, and the desktop host,
// a module opened only when a window is wanted (module_loader.h).
#include "common/hosts/headless/headless_host.h"
#include "common/runner/host_table.h"
#include "common/runner/module_loader.h"

namespace slate {

namespace {

// Only an unset SLATE_HOST opens the window: a misspelt name must not open
// one that a scripted run then waits on.
constexpr HostChoice kHosts[] = {
    {"headless", "use headless", makeHeadlessHost},
    {"", "leave it unset for the window", openDesktopHost},
};

}  // namespace

std::span<const HostChoice> linkedHosts() {
  return kHosts;
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The browser module's one host: the page is its window.
#include "common/hosts/browser/browser_host.h"
#include "common/runner/host_table.h"

namespace slate {

namespace {

constexpr HostChoice kHosts[] = {
    {"", "leave it unset for the page", web::makeBrowserHost},
};

}  // namespace

std::span<const HostChoice> linkedHosts() {
  return kHosts;
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The browser module's one host: the page is its window.
#include "common/runner/host_table.h"
#include "web/host/browser_host.h"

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

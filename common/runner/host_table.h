// SPDX-License-Identifier: GPL-3.0-or-later
// The hosts a build links, by the name SLATE_HOST gives them: the runner
// makes the one a run asks for. Each build has its own table: the
// executables' in native_hosts.cpp, the browser module's in
// browser_hosts.cpp (runner/CMakeLists.txt compiles the one that fits).
//
// A new host: its own folder under common/hosts with a library in
// common/CMakeLists.txt, that library linked by slate_runner, and a row in
// the table of each build that links it.
#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace slate {

class Host;

struct HostChoice {
  // SLATE_HOST's value; "" for the host a run gets when it is unset or empty.
  std::string_view name;
  // How an error line offers it: "use headless", "leave it unset for the window".
  std::string_view howToChoose;
  // Throws PlatformError when the host cannot be made (no window to open).
  std::unique_ptr<Host> (*make)(std::string_view programName);
};

std::span<const HostChoice> linkedHosts();

}  // namespace slate

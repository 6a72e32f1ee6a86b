// SPDX-License-Identifier: GPL-3.0-or-later
// The user's documents folder, where printouts that no print queue took are
// saved (in its slate/ folder).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace slate {

// Looks an environment variable up: "" when it is unset (or empty).
using EnvironmentLookup = std::function<std::string(const char*)>;

// XDG_DOCUMENTS_DIR when it is set; else the folder user-dirs.dirs names (in
// XDG_CONFIG_HOME, else ~/.config); else ~/Documents. Throws PlatformError
// when there is no home folder to go on.
std::string documentsFolder(const EnvironmentLookup& environment);

// The folder a user-dirs.dirs text names for XDG_DOCUMENTS_DIR, with $HOME
// put in; "" when it names none.
std::string documentsFolderInUserDirs(std::string_view text, std::string_view home);

}  // namespace slate

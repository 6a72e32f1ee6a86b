// SPDX-License-Identifier: GPL-3.0-or-later
// slate.conf: the settings a school's administrator sets once for every
// account, and a user for their own, as lines of `key = value`:
//
//   # the class's results on the school's server
//   class-folder = https://school.example/dav/4B/
//
// The system's files are slate/slate.conf in each folder of
// $XDG_CONFIG_DIRS (/etc/xdg when it is unset), the first the strongest;
// the user's own is $XDG_CONFIG_HOME/slate/slate.conf (~/.config when it is
// unset) and wins over them all, and a setting's variable wins over every
// file. Blank lines and lines beginning with # are passed over; the keys
// are kConfigurationKeys' (setting_table.h).
#pragma once

#include <string>
#include <vector>

#include "common/settings/setting_reader.h"

namespace slate {

// The files that may give a value, weakest first: the system's in reverse
// order of $XDG_CONFIG_DIRS, then the user's. environment gives the XDG_*
// and HOME variables.
std::vector<std::string> configurationFiles(const SettingSource& environment);

// A source that answers from environment, and for a setting it leaves unset
// from the files. A file that cannot be read, or a bad line in one, throws
// PlatformError naming the file, the line and the fault
// ("/etc/xdg/slate/slate.conf line 3: no '=' in \"class-folder\"").
SettingSource withConfigurationFiles(SettingSource environment);

}  // namespace slate

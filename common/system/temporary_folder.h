// SPDX-License-Identifier: GPL-3.0-or-later
// The folder for a run's temporary files: TMPDIR when it names a folder this
// user can make files in, and /tmp otherwise. TMPDIR is the system's, not a
// slate setting: as the C library's temporary files and other programs do,
// a TMPDIR that is unset, empty, relative (it would move with the working
// folder), or names no usable folder is passed over for /tmp without a word.
#pragma once

#include <string>

namespace slate {

// tmpdir is TMPDIR's value ("" when unset).
std::string usableTemporaryFolder(const std::string& tmpdir);

}  // namespace slate

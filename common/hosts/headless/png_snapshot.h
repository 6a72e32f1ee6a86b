// SPDX-License-Identifier: GPL-3.0-or-later
// Screen snapshots as PNG files: 320 x 200, RGB, in the window's palette.
#pragma once

#include <string>

#include "common/platform/screen.h"

namespace slate {

// Writes to a temporary file made exclusively (never through a link) and
// renames it, so a failed write leaves nothing.
// Throws PlatformError naming the file on failure.
void writePngSnapshot(const std::string& path, const Screen::Pixels& pixels);

}  // namespace slate

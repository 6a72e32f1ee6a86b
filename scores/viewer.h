// SPDX-License-Identifier: GPL-3.0-or-later
// Hands the report's file to the desktop's viewer or browser for the "Slate
// class report" menu entry (slate-scores --html --open; --pdf --open too).
#pragma once

#include <string>

namespace slate {

// Starts xdg-open on the file in a session of its own and returns at once:
// a viewer may stay open for hours, and the report never waits for it. A
// process left beside it waits for xdg-open and, if it fails (no viewer for
// PDF files, say), shows why on the desktop (desktop_message.h). Throws
// PlatformError when there is no xdg-open on the PATH or no process can be
// started.
void openInViewer(const std::string& path);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder module: a class folder on a WebDAV server through
// libcurl. The programs open it as slate-class-server.so when the score
// folder is a URL (common/runner/module_loader.h); slate-scores and the
// tests link it.
#pragma once

#include <memory>
#include <string>

#include "common/platform/class_folder_link.h"

namespace slate {

// The link to the class folder at url, with its local copy in a folder of
// its own under localCopies ($XDG_STATE_HOME/slate/class-folders). Throws
// PlatformError for a URL that cannot be used or a copy that cannot be made.
std::unique_ptr<ClassFolderLink> openClassFolder(const std::string& url,
                                                 const std::string& localCopies);

}  // namespace slate

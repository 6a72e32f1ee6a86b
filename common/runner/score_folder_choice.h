// SPDX-License-Identifier: GPL-3.0-or-later
// The score folder of a run of the executables: SLATE_SCORES_DIR, else the
// user's slate.conf, else the system's (configuration_files.h). A URL is a
// class folder on a server: the class folder module is opened and the
// programs work in its local copy under $XDG_STATE_HOME/slate/class-folders
// (~/.local/state when unset).
#pragma once

#include <memory>
#include <string>

#include "common/platform/class_folder_link.h"
#include "common/platform/platform.h"
#include "common/settings/setting_reader.h"

namespace slate {

struct ScoreFolderChoice {
  ScoreFolderPlace place;
  std::unique_ptr<ClassFolderLink> link;  // place.classFolder's owner
};

// Never throws: a configuration file's fault, a URL that cannot be used, or
// a module that cannot be opened becomes place.problem, said before a
// drill and at sign-in.
ScoreFolderChoice chooseScoreFolder(const SettingSource& environment);

// Where the local copies of class folders are kept, from the environment.
std::string localCopiesFolder(const SettingSource& environment);

}  // namespace slate

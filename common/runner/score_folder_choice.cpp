// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/runner/score_folder_choice.h"

#include "common/class_folder/folder_url.h"
#include "common/platform/errors.h"
#include "common/runner/module_loader.h"
#include "common/settings/configuration_files.h"

namespace slate {

std::string localCopiesFolder(const SettingSource& environment) {
  std::string state = environment("XDG_STATE_HOME");
  if (state.empty() || state.front() != '/') {
    const std::string home = environment("HOME");
    if (home.empty())
      throw PlatformError("no folder for the class folder's local copy: HOME is not set");
    state = home + "/.local/state";
  }
  return state + "/slate/class-folders";
}

ScoreFolderChoice chooseScoreFolder(const SettingSource& environment) {
  ScoreFolderChoice choice;
  const std::string name = settingName(Setting::ScoresDir);
  std::string folder;
  try {
    folder = SettingReader(withConfigurationFiles(environment)).text(Setting::ScoresDir);
  } catch (const PlatformError& error) {
    choice.place.problem = error.what();
    return choice;
  }
  if (!isClassFolderUrl(folder)) {
    choice.place.folder = folder;
    return choice;
  }
  try {
    choice.link = openClassFolderLink(folder, localCopiesFolder(environment));
    choice.place.folder = choice.link->localFolder();
    choice.place.classFolder = choice.link.get();
  } catch (const PlatformError& error) {
    choice.place.problem = name + ": " + error.what();
  }
  return choice;
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// What slate-scores reports on: one score folder as always, or several
// sources merged into one class (the downloads of several laptops, a USB
// stick, the class folder on the school's server):
//
//   slate-scores laptop1/ laptop2/ stick/History.tsv https://school.example/dav/4B/
//
// A folder gives its Scores.DAT and History.tsv, a file is known by its
// bytes (a history by its first line, else a score file), a URL is a class
// folder on a WebDAV server (its password from ~/.netrc). The histories are
// merged with every drill once (by its id), the score files pupil by pupil,
// and each pupil's results are then those of their latest drill by the
// histories' dates (folder_merge.h).
#pragma once

#include <string>
#include <vector>

#include "common/settings/setting_reader.h"

namespace slate {

// The score folder slate-scores reads when none is named: SLATE_SCORES_DIR,
// else a slate.conf's class folder (configuration_files.h); "" for neither.
std::string configuredScoresFolder(const SettingSource& environment);

// Whether the sources need merging first: more than one, a file, or a URL.
bool sourcesNeedMerging(const std::vector<std::string>& sources);

// The sources merged into a private temporary folder that holds the class's
// Scores.DAT and History.tsv (each only when a source had one), removed
// when the object goes. Throws PlatformError naming a source that cannot be
// read or holds neither file's bytes.
class MergedSources {
 public:
  MergedSources(const std::vector<std::string>& sources, const SettingSource& environment);
  ~MergedSources();
  MergedSources(const MergedSources&) = delete;
  MergedSources& operator=(const MergedSources&) = delete;

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace slate

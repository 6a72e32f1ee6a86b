// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/report_sources.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/class_folder/folder_merge.h"
#include "common/class_folder/folder_url.h"
#include "common/class_server/class_folder_sync.h"
#include "common/drill/score_file.h"
#include "common/history/history_entry.h"
#include "common/platform/errors.h"
#include "common/settings/configuration_files.h"
#include "common/system/whole_file.h"

namespace slate {

namespace {

// Far beyond any class's files (the report refuses more than 10,000 pupils).
constexpr std::size_t kMostSource_bytes = 64u << 20;

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string readSource(const std::string& path) {
  std::string bytes;
  std::string problem;
  if (!readWholeFile(path, kMostSource_bytes, bytes, problem)) {
    throw PlatformError(path + ": " + problem);
  }
  return bytes;
}

// The class's two files merged as each source comes.
struct Gathered {
  std::string scores;
  std::string history;
  bool anyScores = false;
  bool anyHistory = false;

  void addScores(const std::string& source, const std::string& bytes) {
    if (const std::string fault = scoreFileFault(bytes); !fault.empty()) {
      throw PlatformError(source + " is no score file: " + fault);
    }
    RecordCounts counts;
    scores = mergeScoreFiles(scores, bytes, counts);
    anyScores = true;
  }
  void addHistory(const std::string& source, const std::string& bytes) {
    if (const std::string fault = historyFault(bytes); !fault.empty()) {
      throw PlatformError(source + " is no history: " + fault);
    }
    EntryCounts counts;
    history = mergeHistories(history, bytes, counts);
    anyHistory = true;
  }
  void addFile(const std::string& path) {
    const std::string bytes = readSource(path);
    // A history is known by its first line, whatever its name.
    if (bytes.starts_with(kHistoryVersionPrefix)) {
      addHistory(path, bytes);
    } else {
      addScores(path, bytes);
    }
  }
  void addFolder(const std::string& folder) {
    const ScoreFile file(folder);
    bool found = false;
    if (const std::string path = file.path(); std::filesystem::is_regular_file(path)) {
      addScores(path, readSource(path));
      found = true;
    }
    if (const std::string path = folder + "/" + std::string(kHistoryFileName);
        std::filesystem::is_regular_file(path)) {
      addHistory(path, readSource(path));
      found = true;
    }
    if (!found) throw PlatformError(folder + " holds neither Scores.DAT nor History.tsv");
  }
  void addClassFolder(const std::string& url) {
    if (const std::string fault = classFolderUrlFault(url); !fault.empty()) {
      throw PlatformError(fault);
    }
    ClassFolderFiles files;
    const ClassFolderOutcome outcome = readClassFolder(url, files);
    if (outcome.kind == ClassFolderOutcome::Kind::Waiting) {
      throw PlatformError("the server of the class folder " + url + " does not answer");
    }
    if (outcome.kind == ClassFolderOutcome::Kind::Refused) throw PlatformError(outcome.reason);
    if (!files.scores.empty()) addScores(classFolderFileUrl(url, kScoreFileName), files.scores);
    if (!files.history.empty()) {
      addHistory(classFolderFileUrl(url, kHistoryFileName), files.history);
    }
  }
};

void writeFile(const std::string& path, const std::string& bytes) {
  replaceWholeFile(path, bytes, 0600, "the merged class's file");
}

}  // namespace

std::string configuredScoresFolder(const SettingSource& environment) {
  return SettingReader(withConfigurationFiles(environment)).text(Setting::ScoresDir);
}

bool sourcesNeedMerging(const std::vector<std::string>& sources) {
  if (sources.size() > 1) return true;
  // A single folder, or a name that is nothing, is read (or refused) as it always was.
  return sources.size() == 1 && (isClassFolderUrl(sources[0]) ||
                                 (std::filesystem::exists(sources[0]) && !isFolder(sources[0])));
}

MergedSources::MergedSources(const std::vector<std::string>& sources,
                             const SettingSource& environment) {
  Gathered gathered;
  for (const std::string& source : sources) {
    if (isClassFolderUrl(source)) {
      gathered.addClassFolder(source);
    } else if (isFolder(source)) {
      gathered.addFolder(source);
    } else if (std::filesystem::exists(source)) {
      gathered.addFile(source);
    } else {
      throw PlatformError("no folder, file or class folder " + source);
    }
  }
  std::string temporary = environment("TMPDIR");
  if (temporary.empty() || !isFolder(temporary)) temporary = "/tmp";
  std::string name = temporary + "/slate-scores-XXXXXX";
  if (::mkdtemp(name.data()) == nullptr) {
    throw PlatformError("cannot make a folder in " + temporary + ": " + std::strerror(errno));
  }
  folder_ = name;
  try {
    const std::string scores = withLatestDrills(gathered.scores, gathered.history);
    if (gathered.anyScores || !scores.empty()) {
      writeFile(folder_ + "/" + std::string(kScoreFileName), scores);
    }
    if (gathered.anyHistory) {
      writeFile(folder_ + "/" + std::string(kHistoryFileName), gathered.history);
    }
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    throw;
  }
}

MergedSources::~MergedSources() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace slate

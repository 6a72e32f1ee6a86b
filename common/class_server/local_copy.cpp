// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_server/local_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>

#include "common/class_server/dav_client.h"
#include "common/drill/score_file.h"
#include "common/platform/errors.h"
#include "common/system/whole_file.h"

namespace slate {

namespace {

constexpr unsigned kPrivateFile = 0600;
constexpr std::size_t kMostQueued_bytes = 64 * 1024;

// Each missing folder on the way made private; the last one made private
// whatever it was.
void makePrivateFolder(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      throw PlatformError("cannot make the class folder's local copy " + part + ": " +
                          std::strerror(errno));
    }
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    throw PlatformError("the class folder's local copy " + folder + " is not a folder");
  }
  if (info.st_uid != ::geteuid()) {
    throw PlatformError("the class folder's local copy " + folder + " is another user's");
  }
  if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
    throw PlatformError("cannot make " + folder + " private: " + std::strerror(errno));
  }
}

std::string readOrEmpty(const std::string& path) {
  std::string bytes;
  std::string problem;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return {};
  if (!readWholeFile(path, kMostDavBody_bytes, bytes, problem)) {
    throw PlatformError(path + ": " + problem);
  }
  return bytes;
}

bool isIdName(std::string_view name) {
  return name.size() == 16 + 4 && name.ends_with(".tsv") &&
         std::all_of(name.begin(), name.end() - 4,
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

LocalCopy::LocalCopy(std::string folder) : folder_(std::move(folder)) {
  makePrivateFolder(folder_);
  makePrivateFolder(queueFolder());
}

void LocalCopy::queue(std::string_view historyLine) {
  std::string_view line = historyLine;
  if (line.ends_with('\n')) line.remove_suffix(1);
  const std::string id(line.substr(line.rfind('\t') + 1));
  replaceWholeFile(queueFolder() + "/" + id + ".tsv", historyLine, kPrivateFile,
                   "the drill waiting for the class folder");
}

std::vector<QueuedDrill> LocalCopy::queued(std::vector<std::string>& damaged) const {
  std::vector<QueuedDrill> drills;
  DIR* dir = ::opendir(queueFolder().c_str());
  if (dir == nullptr) {
    throw PlatformError("cannot read the queue " + queueFolder() + ": " + std::strerror(errno));
  }
  std::vector<std::string> names;
  while (const dirent* item = ::readdir(dir)) {
    const std::string name = item->d_name;
    if (name.ends_with(".tsv")) names.push_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : names) {
    const std::string path = queueFolder() + "/" + name;
    std::string bytes;
    std::string problem;
    std::optional<HistoryEntry> entry;
    if (isIdName(name) && readWholeFile(path, kMostQueued_bytes, bytes, problem)) {
      std::string_view line = bytes;
      if (line.ends_with('\n')) line.remove_suffix(1);
      entry = parseHistoryLine(line, problem);
      if (entry && entry->id + ".tsv" != name) {
        entry.reset();
        problem = "its id is not its name";
      }
    } else if (problem.empty()) {
      problem = "not named by a drill's id";
    }
    if (entry) {
      drills.push_back({path, *std::move(entry)});
      continue;
    }
    // Kept, out of the way, for whoever looks.
    const std::string aside = queueFolder() + "/damaged";
    ::mkdir(aside.c_str(), 0700);
    ::rename(path.c_str(), (aside + "/" + name).c_str());
    damaged.push_back(path + ": " + problem + "; moved to " + aside);
  }
  std::sort(drills.begin(), drills.end(), [](const QueuedDrill& a, const QueuedDrill& b) {
    return a.entry.ended != b.entry.ended ? a.entry.ended < b.entry.ended : a.entry.id < b.entry.id;
  });
  return drills;
}

void LocalCopy::sent(const QueuedDrill& drill) const {
  // Another program of this user may have sent it already.
  if (::unlink(drill.file.c_str()) != 0 && errno != ENOENT) {
    throw PlatformError("cannot remove the sent drill " + drill.file + ": " + std::strerror(errno));
  }
}

std::string LocalCopy::scores() const {
  return readOrEmpty(folder_ + "/" + std::string(kScoreFileName));
}

std::string LocalCopy::history() const {
  return readOrEmpty(folder_ + "/" + std::string(kHistoryFileName));
}

void LocalCopy::take(std::string_view scores, std::string_view history) const {
  PendingFile scoreFile(folder_ + "/" + std::string(kScoreFileName), scores, kPrivateFile,
                        "the class folder's local copy");
  PendingFile historyFile(folder_ + "/" + std::string(kHistoryFileName), history, kPrivateFile,
                          "the class folder's local copy");
  historyFile.commit();
  scoreFile.commit();
}

void LocalCopy::keepUnreleasedLock(std::string_view file, std::string_view token) const {
  const std::string path = folder_ + "/unreleased-locks";
  const std::string kept = readOrEmpty(path) + std::string(file) + "\t" + std::string(token) + "\n";
  replaceWholeFile(path, kept, kPrivateFile, "the server's locks to let go");
}

std::vector<std::pair<std::string, std::string>> LocalCopy::unreleasedLocks() const {
  std::vector<std::pair<std::string, std::string>> locks;
  std::istringstream lines(readOrEmpty(folder_ + "/unreleased-locks"));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) locks.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return locks;
}

void LocalCopy::forgetUnreleasedLocks() const {
  ::unlink((folder_ + "/unreleased-locks").c_str());
}

LocalCopy::SendingLock::SendingLock(const LocalCopy& copy) {
  const std::string path = copy.folder() + "/sending.lock";
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kPrivateFile);
  if (fd_ < 0) {
    throw PlatformError("cannot lock " + path + ": " + std::strerror(errno));
  }
  while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
}

LocalCopy::SendingLock::~SendingLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace slate

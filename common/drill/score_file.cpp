// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/drill/score_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "common/settings/setting_table.h"
#include "common/system/class_file.h"
#include "common/system/file_lock.h"

namespace slate {

namespace {

constexpr int kTagOffset = 0;
constexpr int kNameOffset = kScoreTagLength;
constexpr int kCountsOffset = kScoreTagLength + kScoreNameLength;
// Records are searched a block at a time, so a large file never needs its
// whole length in memory.
constexpr long kRecordsPerRead = 1024;

std::string_view stripTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string fitted(std::string_view text, int width) {
  std::string value(text.substr(0, static_cast<std::size_t>(width)));
  value.resize(static_cast<std::size_t>(width), ' ');
  return value;
}

// Where the group of slot s, kind k starts in counts (from 0).
std::size_t groupOffset(int slot, int kind) {
  return static_cast<std::size_t>(8 * slot + 4 * kind - 12);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// Which way a hold on the file opens it.
enum class Access {
  Update,    // the programs' passes: made when it is not there
  ReadOnly,  // the report and the launcher: never made or written
};

// One pass's hold on the file: opened and checked; ranges locked and let go
// as the pass goes; closed (and so wholly unlocked) when it goes.
class LockedFile {
 public:
  // A read-only hold on a file that is not there leaves isOpen() false.
  LockedFile(std::string path, Access access, const std::function<void(const std::string&)>* onWait)
      : path_(std::move(path)), onWait_(onWait) {
    // Neither a link nor a FIFO is taken for the file (class_file.h); a new
    // record would otherwise be written over the end of somebody's document.
    std::string reason;
    fd_ = openClassFile(
        path_, access == Access::ReadOnly ? ClassFileAccess::ReadOnly : ClassFileAccess::Update,
        reason);
    if (fd_ < 0 && reason.empty()) return;
    if (fd_ < 0) fail("cannot open", reason);
    locks_ = FileLocks(fd_);
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }

  long length() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail("cannot read", errno);
    return static_cast<long>(info.st_size);
  }

  // Past the holes from offset (class_file.h); -1 when only a hole follows.
  long dataFrom(long offset) { return classFileDataFrom(fd_, offset); }

  // count bytes from offset, shared (reading) or exclusive (writing); a count
  // of 0 reaches the end of the file however long it grows.
  void lockShared(long offset, long count) { lock(F_RDLCK, offset, count); }
  void lockExclusive(long offset, long count) { lock(F_WRLCK, offset, count); }
  void unlock(long offset, long count) { lock(F_UNLCK, offset, count); }

  // Up to count bytes from offset; fewer at the end of the file.
  std::string readAt(off_t offset, long count) {
    std::string bytes;
    if (const int error = readClassFileAt(fd_, static_cast<long>(offset), count, bytes)) {
      fail("cannot read", error);
    }
    return bytes;
  }

  // One write of the whole record, then flushed to the disk. On a failure
  // the file is put back as it was: an appended record is cut off again, a
  // rewritten one gets its old bytes back. The caller holds the record's lock.
  void writeRecord(long number, const std::string& record) {
    const off_t offset = static_cast<off_t>(number - 1) * kScoreRecordLength;
    const long oldLength = length();
    const std::string oldBytes = readAt(offset, kScoreRecordLength);
    // One write in the normal case; the rest of a short one is tried again
    // only to learn the reason.
    int error = 0;
    for (std::size_t done = 0; error == 0;) {
      const ssize_t n = ::pwrite(fd_, record.data() + done, record.size() - done,
                                 offset + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = n < 0 ? errno : ENOSPC;
        break;
      }
      done += static_cast<std::size_t>(n);
      if (done == record.size()) {
        if (::fdatasync(fd_) == 0) return;
        error = errno;
      }
    }
    if (offset >= oldLength) {
      [[maybe_unused]] const int ignored = ::ftruncate(fd_, static_cast<off_t>(oldLength));
    } else if (!oldBytes.empty()) {
      [[maybe_unused]] const ssize_t ignored =
          ::pwrite(fd_, oldBytes.data(), oldBytes.size(), offset);
      if (static_cast<long>(offset) + kScoreRecordLength > oldLength) {
        [[maybe_unused]] const int cut = ::ftruncate(fd_, static_cast<off_t>(oldLength));
      }
    }
    fail("cannot write record " + std::to_string(number) + " of", error);
  }

  [[noreturn]] void fail(const std::string& what, int error) { fail(what, std::strerror(error)); }
  [[noreturn]] void fail(const std::string& what, const std::string& reason) {
    throw ScoreFileError(what + " score file " + path_ + ": " + reason, reason);
  }

 private:
  void lock(short type, long offset, long count) {
    const int error = locks_.lock(type, offset, count, [this] {
      if (onWait_ && *onWait_) {
        (*onWait_)("Waiting for the score file " + path_ + ": another program is using it");
      }
    });
    if (error != 0) fail("cannot lock", error);
  }

  // Closed however the hold ends, a refusal in the constructor included.
  struct Descriptor {
    int fd = -1;
    ~Descriptor() {
      if (fd >= 0) ::close(fd);
    }
  };

  std::string path_;
  const std::function<void(const std::string&)>* onWait_;
  Descriptor descriptor_;
  int& fd_ = descriptor_.fd;
  FileLocks locks_{-1};
};

// Whether searchRecords locks each block itself, or the pass already holds
// what it reads.
enum class BlockLocks { Each, Held };

// Whether searchRecords reads the records that lie wholly in a hole of the
// file (all zero bytes, and never written) or goes past them. A file made
// sparse (a gigabytes-long hole costs no disk) would otherwise be read to
// its end by every new pupil's search.
enum class Holes { Read, Skipped };

// Reads the records from firstRecord on, a block at a time, each block under
// a shared lock of its own that is let go before the next, so a huge file
// never holds another pupil's pass for longer than one block takes. Calls
// each(number, record) until it returns true; returns that record's number,
// or 0. With Holes::Skipped each is never called for a record in a hole.
long searchRecords(LockedFile& file, long firstRecord, BlockLocks locks, Holes holes,
                   const std::function<bool(long, std::string_view)>& each) {
  const long blockBytes = kRecordsPerRead * kScoreRecordLength;
  for (long offset = (firstRecord - 1) * kScoreRecordLength;; offset += blockBytes) {
    if (holes == Holes::Skipped) {
      const long data = file.dataFrom(offset);
      if (data < 0) return 0;
      offset += (data - offset) / kScoreRecordLength * kScoreRecordLength;
    }
    if (locks == BlockLocks::Each) file.lockShared(offset, blockBytes);
    const std::string block = file.readAt(offset, blockBytes);
    // A lock of this description over the held range would replace it.
    if (locks == BlockLocks::Each) file.unlock(offset, blockBytes);
    const std::string_view view(block);
    for (std::size_t at = 0; at < view.size(); at += kScoreRecordLength) {
      const long number = (offset + static_cast<long>(at)) / kScoreRecordLength + 1;
      if (each(number, view.substr(at, kScoreRecordLength))) return number;
    }
    if (static_cast<long>(block.size()) < blockBytes) return 0;
  }
}

bool isPupilsRecord(std::string_view record, std::string_view tag, std::string_view name) {
  return findScoreRecord(record.substr(0, kScoreRecordLength), tag, name) == 1;
}

// A record of zero bytes, as a hole reads, is no pupil's unless the pupil's
// tag and name are themselves zero bytes; only then are holes read.
Holes holesFor(std::string_view tag, std::string_view name) {
  const std::string zeros(kScoreRecordLength, '\0');
  return isPupilsRecord(zeros, tag, name) ? Holes::Read : Holes::Skipped;
}

std::string countsOf(std::string_view record) {
  return fitted(record, kScoreRecordLength).substr(kCountsOffset, kScoreCountsLength);
}

}  // namespace

int scoreStatus(int tried, int right) {
  if (tried == 0) return 3;
  if (tried <= 4) return 2;
  return 5 * right < 4 * tried ? 1 : 2;
}

int percentRight(int tried, int right) {
  if (tried == 0) return 0;
  return static_cast<int>(std::floor(static_cast<double>(right) / tried * 100 + 0.5));
}

int readCountPair(std::string_view pair) {
  std::size_t i = 0;
  while (i < pair.size() && pair[i] == ' ') ++i;
  int value = 0;
  for (; i < pair.size() && pair[i] >= '0' && pair[i] <= '9'; ++i)
    value = value * 10 + (pair[i] - '0');
  return value;
}

std::string countsText(const ResultsTable& results) {
  std::string text;
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
      for (int item : {kItemTried, kItemRight}) {
        const int v = std::abs(static_cast<int>(results[item][kind][slot]));
        text += static_cast<char>('0' + (v / 10) % 10);
        text += static_cast<char>('0' + v % 10);
      }
    }
  }
  return text;
}

void loadCounts(std::string_view counts, ResultsTable& results) {
  const std::string field = fitted(counts, kScoreCountsLength);
  const std::string_view view(field);
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
      const std::size_t at = groupOffset(slot, kind);
      const int tried = readCountPair(view.substr(at, 2));
      const int right = readCountPair(view.substr(at + 2, 2));
      results[kItemTried][kind][slot] = static_cast<std::int16_t>(tried);
      results[kItemRight][kind][slot] = static_cast<std::int16_t>(right);
      results[kItemStatus][kind][slot] = static_cast<std::int16_t>(scoreStatus(tried, right));
    }
  }
}

std::string scoreRecord(std::string_view tag, std::string_view name, std::string_view counts) {
  return fitted(tag, kScoreTagLength) + fitted(name, kScoreNameLength) +
         fitted(counts, kScoreCountsLength);
}

long findScoreRecord(std::string_view fileBytes, std::string_view tag, std::string_view name) {
  for (std::size_t start = 0; start < fileBytes.size(); start += kScoreRecordLength) {
    const std::string record =
        fitted(fileBytes.substr(start, kScoreRecordLength), kScoreRecordLength);
    const std::string_view view(record);
    if (stripTrailingBlanks(view.substr(kTagOffset, kScoreTagLength)) == tag &&
        stripTrailingBlanks(view.substr(kNameOffset, kScoreNameLength)) == name) {
      return static_cast<long>(start / kScoreRecordLength) + 1;
    }
  }
  return 0;
}

ScoreFile::ScoreFile(std::string folder) : folder_(std::move(folder)) {}

ScoreFile ScoreFile::fromSetting(const std::string& folder) {
  ScoreFile file(folder);
  if (folder.empty()) return file;
  const std::string name = settingName(Setting::ScoresDir);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    file.problem_ = name + ": cannot use the folder " + folder + ": " + std::strerror(errno);
    file.problemReason_ = name + " names no folder";
  } else if (!S_ISDIR(info.st_mode)) {
    file.problem_ = name + ": " + folder + " is not a folder";
    file.problemReason_ = name + " is not a folder";
  }
  return file;
}

ScoreFile ScoreFile::refused(std::string problem) {
  ScoreFile file;
  file.problemReason_ = problem;
  file.problem_ = std::move(problem);
  return file;
}

std::string ScoreFile::writeProblem() const {
  if (!problem_.empty()) return problem_;
  const std::string folder = folder_.empty() ? "." : folder_;
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "cannot write in the folder " + folder + ": " + std::strerror(errno);
  }
  const std::string file = path();
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) return {};
  if (!S_ISREG(info.st_mode)) return file + " is not a file";
  if (::access(file.c_str(), R_OK | W_OK) != 0) {
    return "cannot write " + file + ": " + std::strerror(errno);
  }
  return {};
}

void ScoreFile::refuseWithoutFolder() const {
  if (!problem_.empty()) throw ScoreFileError(problem_, problemReason_);
}

std::string ScoreFile::path() const {
  const std::string folder = folder_.empty() ? "." : folder_;
  const std::string prefix = folder_.empty() ? "" : folder_ + "/";
  // The usual spelling wins; otherwise the first other spelling in name
  // order, so every program picks the same one.
  std::vector<std::string> spellings;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      if (!equalsIgnoringCase(entry->d_name, kScoreFileName)) continue;
      // A folder or a link of that name must not hide the real file.
      struct stat info {};
      if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISREG(info.st_mode)) {
        spellings.emplace_back(entry->d_name);
      }
    }
    ::closedir(dir);
  }
  std::sort(spellings.begin(), spellings.end());
  if (spellings.empty() ||
      std::find(spellings.begin(), spellings.end(), kScoreFileName) != spellings.end()) {
    return prefix + std::string(kScoreFileName);
  }
  return prefix + spellings.front();
}

void ScoreFile::readScores(SharedState& state, std::string_view pupilTag,
                           std::string_view pupilName) {
  refuseWithoutFolder();
  std::string counts;
  {
    LockedFile file(path(), Access::Update, &onLongWait);
    const auto isPupils = [&](long, std::string_view record) {
      if (!isPupilsRecord(record, pupilTag, pupilName)) return false;
      counts = countsOf(record);
      return true;
    };
    const Holes holes = holesFor(pupilTag, pupilName);
    const long length = file.length();
    recordNumber = searchRecords(file, 1, BlockLocks::Each, holes, isPupils);
    if (recordNumber == 0) {
      // The end of the file, from the record a torn tail starts, is held
      // while the records another pass added meanwhile are searched and the
      // new one goes directly after the last whole record.
      const long tailRecord = length / kScoreRecordLength + 1;
      file.lockExclusive((tailRecord - 1) * kScoreRecordLength, 0);
      recordNumber = searchRecords(file, tailRecord, BlockLocks::Held, holes, isPupils);
      if (recordNumber == 0) {
        recordNumber = file.length() / kScoreRecordLength + 1;
        counts = std::string(kScoreCountsLength, '0');
        file.writeRecord(recordNumber, scoreRecord(pupilTag, pupilName, counts));
      }
    }
  }
  loadCounts(counts, state.resultsTable);
  for (int i = 1; i <= 3; ++i) state.scoreScratch[i].clear();
}

void ScoreFile::writeScores(SharedState& state, std::string_view pupilTag,
                            std::string_view pupilName, ScoreGroup group) {
  refuseWithoutFolder();
  {
    LockedFile file(path(), Access::Update, &onLongWait);
    if (recordNumber < 1) file.fail("cannot write to", "no record was found for the pupil");
    const long offset = (recordNumber - 1) * kScoreRecordLength;
    file.lockExclusive(offset, kScoreRecordLength);
    // The read pass made the record, and records never move; a file that no
    // longer reaches it was replaced in between and is not written into.
    if (file.length() < offset) {
      file.fail("cannot write record " + std::to_string(recordNumber) + " of",
                "the file was cut short since it was read");
    }
    // The other counts as they are now: another program may have stored its
    // own drill for this pupil since the read pass. A record that is no
    // longer the pupil's is written whole from what the read pass read.
    ResultsTable results = state.resultsTable;
    const std::string stored = file.readAt(offset, kScoreRecordLength);
    if (isPupilsRecord(stored, pupilTag, pupilName)) loadCounts(countsOf(stored), results);
    for (int item : {kItemTried, kItemRight}) {
      results[item][group.kind][group.slot] = state.resultsTable[item][group.kind][group.slot];
    }
    file.writeRecord(recordNumber, scoreRecord(pupilTag, pupilName, countsText(results)));
  }
  for (int i = 1; i <= 3; ++i) state.scoreScratch[i].clear();
}

std::optional<long> ScoreFile::forEachRecord(
    const std::function<void(long number, std::string_view record)>& each) const {
  refuseWithoutFolder();
  LockedFile file(path(), Access::ReadOnly, &onLongWait);
  if (!file.isOpen()) return std::nullopt;
  const long records = (file.length() + kScoreRecordLength - 1) / kScoreRecordLength;
  long last = 0;
  searchRecords(file, 1, BlockLocks::Each, Holes::Skipped,
                [&](long number, std::string_view record) {
                  each(number, record);
                  last = number;
                  return false;
                });
  // Records another program added meanwhile were read too.
  return std::max(records, last);
}

std::optional<std::string> ScoreFile::findCounts(std::string_view pupilTag,
                                                 std::string_view pupilName) const {
  refuseWithoutFolder();
  LockedFile file(path(), Access::ReadOnly, &onLongWait);
  if (!file.isOpen()) return std::nullopt;
  std::string counts;
  const auto isPupils = [&](long, std::string_view record) {
    if (!isPupilsRecord(record, pupilTag, pupilName)) return false;
    counts = countsOf(record);
    return true;
  };
  const long found =
      searchRecords(file, 1, BlockLocks::Each, holesFor(pupilTag, pupilName), isPupils);
  if (found == 0) return std::nullopt;
  return counts;
}

}  // namespace slate

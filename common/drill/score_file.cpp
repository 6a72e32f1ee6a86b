#include "common/drill/score_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// One pass's hold on the file: opened, checked, locked; closed (and so
// unlocked) when it goes.
class LockedFile {
 public:
  explicit LockedFile(std::string path) : path_(std::move(path)) {
    // Not blocking on open: a FIFO put where the file belongs must not hang
    // the program; it is refused below.
    // Not through a link either: in a classroom's shared folder anyone could
    // plant one that points at somebody else's document, and a new record
    // would be written over its end. A shared file is named by its folder.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
    if (fd_ < 0 && errno == ELOOP) fail("cannot open", "a symbolic link, which is not followed");
    if (fd_ < 0) fail("cannot open", errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail("cannot open", errno);
    if (!S_ISREG(info.st_mode)) fail("cannot open", "not a regular file");
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) fail("cannot open", errno);
    lock();
  }
  ~LockedFile() { ::close(fd_); }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  long length() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail("cannot read", errno);
    return static_cast<long>(info.st_size);
  }

  // Up to count bytes from offset; fewer at the end of the file.
  std::string readAt(long offset, long count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got,
                                static_cast<off_t>(offset) + static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail("cannot read", errno);
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
  }

  // One write of the whole record, then flushed to the disk. On a failure
  // the file is put back as it was: an appended record is cut off again, a
  // rewritten one gets its old bytes back.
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
  void lock() {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;  // the whole file, however long it grows
    // A lock of the open file itself, so two passes in one process exclude
    // each other as two processes do; the process-wide kind where the file
    // system has no other.
    int command = F_OFD_SETLKW;
    for (;;) {
      if (::fcntl(fd_, command, &whole) == 0) return;
      if (errno == EINTR) continue;
      if (errno == EINVAL && command == F_OFD_SETLKW) {
        command = F_SETLKW;
        continue;
      }
      fail("cannot lock", errno);
    }
  }

  std::string path_;
  int fd_ = -1;
};

}  // namespace

int scoreStatus(int tried, int right) {
  if (tried == 0) return 3;
  if (tried <= 4) return 2;
  return 5 * right < 4 * tried ? 1 : 2;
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
  if (folder.empty()) return ScoreFile();
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    throw PlatformError("SLATE_SCORES_DIR: cannot use the folder " + folder + ": " +
                        std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) {
    throw PlatformError("SLATE_SCORES_DIR: " + folder + " is not a folder");
  }
  return ScoreFile(folder);
}

std::string ScoreFile::path() const {
  const std::string folder = folder_.empty() ? "." : folder_;
  const std::string prefix = folder_.empty() ? "" : folder_ + "/";
  // The usual spelling wins; otherwise the first other spelling in name
  // order, so every program picks the same one.
  std::vector<std::string> spellings;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      if (equalsIgnoringCase(entry->d_name, kScoreFileName)) spellings.emplace_back(entry->d_name);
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
  std::string counts;
  {
    LockedFile file(path());
    const long length = file.length();
    recordNumber = 0;
    const long blockBytes = kRecordsPerRead * kScoreRecordLength;
    for (long offset = 0; offset < length && recordNumber == 0; offset += blockBytes) {
      const std::string block = file.readAt(offset, blockBytes);
      const long found = findScoreRecord(block, pupilTag, pupilName);
      if (found != 0) {
        recordNumber = offset / kScoreRecordLength + found;
        const std::string record = fitted(
            std::string_view(block).substr(static_cast<std::size_t>(found - 1) * kScoreRecordLength,
                                           kScoreRecordLength),
            kScoreRecordLength);
        counts = record.substr(kCountsOffset, kScoreCountsLength);
      }
      if (block.empty()) break;
    }
    if (recordNumber == 0) {
      // Directly after the last whole record, over a torn tail if there is one.
      recordNumber = length / kScoreRecordLength + 1;
      counts = std::string(kScoreCountsLength, '0');
      file.writeRecord(recordNumber, scoreRecord(pupilTag, pupilName, counts));
    }
  }
  loadCounts(counts, state.resultsTable);
  for (int i = 1; i <= 3; ++i) state.scoreScratch[i].clear();
}

void ScoreFile::writeScores(SharedState& state, std::string_view pupilTag,
                            std::string_view pupilName) {
  const std::string record = scoreRecord(pupilTag, pupilName, countsText(state.resultsTable));
  {
    LockedFile file(path());
    if (recordNumber < 1) file.fail("cannot write to", "no record was found for the pupil");
    // The read pass made the record, and records never move; a file that no
    // longer reaches it was replaced in between and is not written into.
    if (file.length() < (recordNumber - 1) * kScoreRecordLength) {
      file.fail("cannot write record " + std::to_string(recordNumber) + " of",
                "the file was cut short since it was read");
    }
    file.writeRecord(recordNumber, record);
  }
  for (int i = 1; i <= 3; ++i) state.scoreScratch[i].clear();
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/history/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "common/system/class_file.h"
#include "common/system/file_lock.h"
#include "common/system/outside_file.h"

namespace slate {

namespace {

constexpr long kBlock_bytes = 64 * 1024;

// One hold on the file: opened and checked, closed (and so unlocked) when it
// goes, however it goes.
class HeldFile {
 public:
  HeldFile(std::string path, ClassFileAccess access) : path_(std::move(path)) {
    std::string reason;
    fd_ = openClassFile(path_, access, reason);
    if (fd_ < 0 && !reason.empty()) fail("cannot open", reason);
    locks_ = FileLocks(fd_);
  }
  ~HeldFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }

  void lock(short type, long offset, long count,
            const std::function<void(const std::string&)>* onWait) {
    const int error = locks_.lock(type, offset, count, [&] {
      if (onWait != nullptr && *onWait) {
        (*onWait)("Waiting for the history file " + path_ + ": another program is using it");
      }
    });
    if (error != 0) fail("cannot lock", std::strerror(error));
  }

  long length() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail("cannot read", std::strerror(errno));
    return static_cast<long>(info.st_size);
  }

  // Up to count bytes from offset; fewer at the end of the file.
  std::string readAt(long offset, long count) {
    std::string bytes;
    if (const int error = readClassFileAt(fd_, offset, count, bytes)) {
      fail("cannot read", std::strerror(error));
    }
    return bytes;
  }

  // Past the holes from offset (class_file.h); -1 when only a hole follows.
  long dataFrom(long offset) { return classFileDataFrom(fd_, offset); }

  [[noreturn]] void fail(const std::string& what, const std::string& reason) const {
    throw HistoryFileError(what + " history file " + path_ + ": " + reason, reason);
  }

 private:
  std::string path_;
  int fd_ = -1;
  FileLocks locks_{-1};
};

// The lines of a file as its blocks come, each at most
// kMostHistoryLine_bytes long; a longer one is reported and its rest passed
// over, holes and all.
class LineSplitter {
 public:
  LineSplitter(const std::function<void(long, std::string_view)>& line,
               const std::function<void(long, const std::string&)>& tooLong)
      : line_(line), tooLong_(tooLong) {}

  bool skipping() const { return skipping_; }

  void take(std::string_view bytes) {
    while (!bytes.empty()) {
      const std::size_t end = bytes.find('\n');
      const std::string_view part = bytes.substr(0, end);
      if (!skipping_) {
        if (static_cast<long>(pending_.size() + part.size()) > kMostHistoryLine_bytes) {
          pending_.clear();
          skipping_ = true;
          tooLong_(number_ + 1, "longer than " + std::to_string(kMostHistoryLine_bytes) + " bytes");
        } else {
          pending_.append(part);
        }
      }
      if (end == std::string_view::npos) return;
      ++number_;
      if (!skipping_) line_(number_, pending_);
      pending_.clear();
      skipping_ = false;
      bytes.remove_prefix(end + 1);
    }
  }

  // A last line without a line end.
  void finish() {
    if (skipping_) {
      ++number_;
    } else if (!pending_.empty()) {
      line_(++number_, pending_);
    }
    pending_.clear();
    skipping_ = false;
  }

  long lines() const { return number_; }

 private:
  const std::function<void(long, std::string_view)>& line_;
  const std::function<void(long, const std::string&)>& tooLong_;
  std::string pending_;
  long number_ = 0;
  bool skipping_ = false;
};

}  // namespace

HistoryFile::HistoryFile(std::string folder) : folder_(std::move(folder)) {}

std::string HistoryFile::path() const {
  return (folder_.empty() ? "" : folder_ + "/") + std::string(kHistoryFileName);
}

void HistoryFile::append(const HistoryEntry& entry) {
  const std::string line = historyLine(entry);
  HeldFile file(path(), ClassFileAccess::Append);
  // The whole file however long it grows: what a failure takes back is
  // this entry only, and a reader never sees half of it.
  file.lock(F_WRLCK, 0, 0, &onLongWait);
  const long length = file.length();
  std::string bytes;
  if (length == 0) {
    bytes = std::string(kHistoryVersionLine) + "\n" + std::string(kHistoryHeaderRow) + "\n";
  } else {
    // Never added to a file of some other kind that has the history's name.
    const std::string start = file.readAt(0, 64);
    std::string_view first = std::string_view(start).substr(0, start.find('\n'));
    if (first.ends_with('\r')) first.remove_suffix(1);
    if (!historyVersionOf(first)) {
      file.fail("cannot write to", "not a history: it does not begin with \"" +
                                       std::string(kHistoryVersionLine) + "\"");
    }
    if (file.readAt(length - 1, 1) != "\n") bytes = "\n";
  }
  bytes += line;
  bool partLeft = false;
  if (const int error = appendOwnBytes(file.fd(), static_cast<off_t>(length), bytes,
                                       AppendSync::data, partLeft)) {
    if (partLeft) {
      file.fail("cannot write",
                std::string(std::strerror(error)) + "; a part of the entry is left at its end");
    }
    file.fail("cannot write", std::strerror(error));
  }
}

std::optional<HistoryReading> HistoryFile::forEachEntry(
    const std::function<void(long line, const HistoryEntry& entry)>& each,
    const std::function<void(long line, const std::string& fault)>& damaged) const {
  HeldFile file(path(), ClassFileAccess::ReadOnly);
  if (!file.isOpen()) return std::nullopt;
  HistoryReading reading;
  const std::function<void(long, const std::string&)> report = [&](long number,
                                                                   const std::string& fault) {
    ++reading.damaged;
    damaged(number, fault);
  };
  const std::function<void(long, std::string_view)> line = [&](long number, std::string_view text) {
    // A spreadsheet may have saved it with CR LF line ends.
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (text.empty() || text == kHistoryHeaderRow) return;
    if (const auto version = historyVersionOf(text)) {
      if (*version != kHistoryVersion) {
        report(number, "version " + std::to_string(*version) + " of the history, read as version " +
                           std::to_string(kHistoryVersion));
      }
      return;
    }
    std::string fault;
    if (const auto entry = parseHistoryLine(text, fault)) {
      ++reading.entries;
      each(number, *entry);
    } else {
      report(number, fault);
    }
  };
  LineSplitter lines(line, report);
  for (long offset = 0;;) {
    if (lines.skipping()) {
      const long data = file.dataFrom(offset);
      if (data < 0) break;
      offset = data;
    }
    // Whole entries only: a writer holds the whole file while it appends.
    file.lock(F_RDLCK, offset, kBlock_bytes, nullptr);
    const std::string block = file.readAt(offset, kBlock_bytes);
    file.lock(F_UNLCK, offset, kBlock_bytes, nullptr);
    lines.take(block);
    offset += static_cast<long>(block.size());
    if (static_cast<long>(block.size()) < kBlock_bytes) break;
  }
  lines.finish();
  reading.lines = lines.lines();
  return reading;
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing_core/file_backend.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/platform/errors.h"
#include "common/system/file_lock.h"
#include "common/system/outside_file.h"

namespace slate {

namespace {
[[noreturn]] void fail(const char* what, const std::string& path, const std::string& reason) {
  throw PlatformError(std::string(what) + " printer file " + path + ": " + reason);
}

// Writes bytes to fd, counting in written what went; 0 or the errno.
int writeAll(int fd, std::string_view bytes, off_t& written) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    written += n;
  }
  return 0;
}
}  // namespace

FilePrinterBackend::~FilePrinterBackend() {
  if (fd_ >= 0) ::close(fd_);
}

void FilePrinterBackend::write(std::string_view bytes) {
  if (fd_ < 0) {
    std::string problem;
    fd_ = openForAppending(path_, problem);
    if (fd_ < 0) fail("cannot open", path_, problem);
  }
  job_.append(bytes);
}

void FilePrinterBackend::endJob() {
  if (fd_ < 0 || job_.empty()) return;
  const std::string job = std::move(job_);
  job_.clear();
  struct stat info {};
  if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
    appendWhole(job);
    return;
  }
  // A device or a pipe takes what it took.
  off_t written = 0;
  if (const int error = writeAll(fd_, job, written))
    fail("cannot write", path_, writeProblem(error));
}

void FilePrinterBackend::appendWhole(std::string_view job) {
  // The whole file however long it grows, from before the job's first byte
  // to after its last, so what is taken back on a failure is this job only.
  FileLocks locks(fd_);
  const int lockError = locks.lock(F_WRLCK, 0, 0, [this] {
    if (say_) say_("Waiting for the printer file " + path_ + ": another program is printing to it");
  });
  if (lockError != 0) fail("cannot lock", path_, std::strerror(lockError));
  struct Unlock {
    FileLocks& locks;
    ~Unlock() { locks.lock(F_UNLCK, 0, 0, {}); }
  } unlock{locks};

  struct stat info {};
  if (::fstat(fd_, &info) != 0) fail("cannot write", path_, std::strerror(errno));
  const off_t before = info.st_size;
  off_t written = 0;
  const int error = writeAll(fd_, job, written);
  if (error == 0) return;
  // A program that appends without the lock may have written after the
  // job's part: the file is cut back only when it ends with that part.
  const bool onlyOurs = ::fstat(fd_, &info) == 0 && info.st_size == before + written;
  if (!onlyOurs || ::ftruncate(fd_, before) != 0) {
    fail("cannot write", path_, writeProblem(error) + "; a part of the job is left at its end");
  }
  fail("cannot write", path_, writeProblem(error));
}

}  // namespace slate

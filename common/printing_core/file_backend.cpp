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
  if (const int error = writeWhole(fd_, job, written))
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
  bool partLeft = false;
  const int error = appendOwnBytes(fd_, info.st_size, job, AppendSync::none, partLeft);
  if (error == 0) return;
  // A program that appends without the lock may have written after the
  // job's part: then it stays, and the failure says so.
  if (partLeft) {
    fail("cannot write", path_, writeProblem(error) + "; a part of the job is left at its end");
  }
  fail("cannot write", path_, writeProblem(error));
}

}  // namespace slate

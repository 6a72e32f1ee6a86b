#include "common/printing_core/file_backend.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/platform/errors.h"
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
  // A regular file can be cut back to where the job began; a device or a
  // pipe takes what it took.
  struct stat info {};
  const bool regular = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
  const off_t before = regular ? info.st_size : 0;
  std::string_view rest = job;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = written < 0 ? errno : ENOSPC;
      if (regular && ::ftruncate(fd_, before) != 0) {
        fail("cannot write", path_, writeProblem(error) + "; a part of the job is left at its end");
      }
      fail("cannot write", path_, writeProblem(error));
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace slate

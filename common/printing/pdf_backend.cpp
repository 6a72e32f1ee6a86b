#include "common/printing/pdf_backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/platform/errors.h"
#include "common/platform/signal_cleanup.h"
#include "common/printing/pdf_render.h"

namespace slate {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
  throw PlatformError("cannot " + what + " " + path + ": " + std::strerror(error));
}

// The highest n of the job-NNNN.pdf files already in the folder.
int lastJobNumber(const fs::path& folder) {
  int last = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 9 || name.compare(0, 4, "job-") != 0 ||
        name.compare(name.size() - 4, 4, ".pdf") != 0) {
      continue;
    }
    int n = 0;
    const char* first = name.data() + 4;
    const char* end = name.data() + name.size() - 4;
    const auto [ptr, ec] = std::from_chars(first, end, n);
    if (ec == std::errc() && ptr == end && n > last) last = n;
  }
  return last;
}

std::string jobName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "job-%04d.pdf", n);
  return name;
}

void writeAll(int fd, const std::string& bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write printer file", path, errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

void PdfFolderBackend::endJob() {
  const std::string pdf = renderPdf(layout_.finish());
  const fs::path folder(folder_);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw PlatformError("cannot make printer folder " + folder_ + ": " + error.message());
  }

  std::string temp = (folder / ".job-XXXXXX").string();
  std::optional<RemovedOnSignal> removedOnSignal;
  const int fd = makeTemporaryFile(temp, removedOnSignal);
  if (fd < 0) fail("create printer file in", folder_, errno);
  try {
    // mkstemp makes the file private; a finished job reads like any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) fail("write printer file", temp, errno);
    writeAll(fd, pdf, temp);
    if (::fsync(fd) != 0) fail("write printer file", temp, errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    const int closeError = errno;
    ::unlink(temp.c_str());
    fail("write printer file", temp, closeError);
  }

  // link() refuses an existing name, so a job never replaces another, even
  // one written by a second program into the same folder meanwhile.
  for (int n = lastJobNumber(folder) + 1;; ++n) {
    const std::string path = (folder / jobName(n)).string();
    if (::link(temp.c_str(), path.c_str()) == 0) break;
    if (errno != EEXIST) {
      const int linkError = errno;
      ::unlink(temp.c_str());
      fail("write printer file", path, linkError);
    }
  }
  ::unlink(temp.c_str());
}

}  // namespace slate

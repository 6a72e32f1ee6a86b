// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing/pdf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/platform/errors.h"
#include "common/system/signal_cleanup.h"
#include "common/system/whole_file.h"

namespace slate {

namespace {

namespace fs = std::filesystem;

// A folder of copies means something is wrong; stop rather than spin.
constexpr int kMostCopies = 10000;

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
  throw PlatformError("cannot " + what + " " + path + ": " + std::strerror(error));
}

// Fails as "cannot WHAT PATH: reason".
void writeAll(int fd, const std::string& bytes, const std::string& what, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(what, path, errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

// link() fails this way on file systems without hard links (a FAT stick,
// some network shares).
bool noHardLinks(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS ||
         error == EMLINK;
}

// Writes the bytes into a file of that name made for them; false when the
// name is taken.
bool writeExclusively(const std::string& path, const std::string& pdf) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    fail("write printer file", path, errno);
  }
  try {
    writeAll(fd, pdf, "write printer file", path);
    if (::fsync(fd) != 0) fail("write printer file", path, errno);
  } catch (...) {
    ::close(fd);
    ::unlink(path.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    const int closeError = errno;
    ::unlink(path.c_str());
    fail("write printer file", path, closeError);
  }
  return true;
}

}  // namespace

std::string pdfJobName(std::string_view program, const LocalTime& time, int copy,
                       std::string_view extension) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "-%04d-%02d-%02d-%02d%02d%02d", time.year, time.month,
                time.day, time.hour, time.minute, time.second);
  std::string name = std::string(program) + stamp;
  if (copy > 1) name += "-" + std::to_string(copy);
  return name + std::string(extension);
}

std::string savePdfJob(const std::string& folder, std::string_view program, const LocalTime& time,
                       const std::string& pdf, std::string_view extension) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw PlatformError("cannot make printer folder " + folder + ": " + error.message());
  }

  // Failures with the temporary file name its folder: the file is gone by
  // the time the user reads the message.
  std::string temp = (fs::path(folder) / ".job-XXXXXX").string();
  // A signal part-way removes the temporary file.
  std::optional<RemovedOnSignal> removedOnSignal;
  const int fd = makeTemporaryFile(temp, removedOnSignal);
  if (fd < 0) fail("create printer file in", folder, errno);
  try {
    // mkstemp makes the file private; a finished job reads like any new file.
    if (::fchmod(fd, newFileMode()) != 0) fail("write printer file in", folder, errno);
    writeAll(fd, pdf, "write printer file in", folder);
    if (::fsync(fd) != 0) fail("write printer file in", folder, errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    const int closeError = errno;
    ::unlink(temp.c_str());
    fail("write printer file in", folder, closeError);
  }

  // link() refuses an existing name, so a job never replaces another file,
  // and the file appears under its name only when it is complete. Without
  // hard links the name is made exclusively and written into instead.
  bool linking = true;
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    const std::string path =
        (fs::path(folder) / pdfJobName(program, time, copy, extension)).string();
    if (linking) {
      if (::link(temp.c_str(), path.c_str()) == 0) {
        ::unlink(temp.c_str());
        return path;
      }
      if (errno == EEXIST) continue;
      const int linkError = errno;
      ::unlink(temp.c_str());
      if (!noHardLinks(linkError)) fail("write printer file", path, linkError);
      linking = false;
    }
    if (writeExclusively(path, pdf)) return path;
  }
  if (linking) ::unlink(temp.c_str());
  throw PlatformError("cannot write printer file in " + folder + ": " +
                      std::to_string(kMostCopies) + " files of that name are there already");
}

}  // namespace slate

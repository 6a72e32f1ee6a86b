// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace slate {

int openForAppending(const std::string& path, std::string& problem) {
  // O_NONBLOCK only for the opening: a FIFO without a reader fails with
  // ENXIO at once instead of waiting for a reader that may never come.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    problem = errno == ENXIO ? "a pipe that nobody reads" : std::strerror(errno);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    problem = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string writeProblem(int error) {
  if (error == EPIPE)
    return "nothing reads the pipe any more (" + std::string(std::strerror(error)) + ")";
  return std::strerror(error);
}

int writeWhole(int fd, std::string_view bytes, off_t& written) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    written += n;
  }
  return 0;
}

int appendOwnBytes(int fd, off_t before, std::string_view bytes, AppendSync sync, bool& partLeft) {
  partLeft = false;
  off_t written = 0;
  int error = writeWhole(fd, bytes, written);
  if (error == 0 && sync == AppendSync::data && ::fdatasync(fd) != 0) error = errno;
  if (error == 0) return 0;
  struct stat info {};
  const bool onlyOurs = ::fstat(fd, &info) == 0 && info.st_size == before + written;
  partLeft = !onlyOurs || ::ftruncate(fd, before) != 0;
  return error;
}

}  // namespace slate

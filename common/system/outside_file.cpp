// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system/outside_file.h"

#include <fcntl.h>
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

}  // namespace slate

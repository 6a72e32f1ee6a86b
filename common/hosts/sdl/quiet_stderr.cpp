// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace slate::sdl {

QuietStandardError::QuietStandardError() {
  std::fflush(stderr);
  // Asking for 3 or above keeps the copy off the standard descriptors.
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ < 0) return;
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0 || ::dup2(null, STDERR_FILENO) < 0) {
    if (null >= 0) ::close(null);
    ::close(saved_);
    // Tells the destructor there is nothing to restore.
    saved_ = -1;
    return;
  }
  ::close(null);
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace slate::sdl

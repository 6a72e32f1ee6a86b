// SPDX-License-Identifier: GPL-3.0-or-later
// Locks of ranges of a file that several programs write (the score file, a
// printer file). A lock belongs to the open file itself where the system has
// that kind, so two holds in one process exclude each other as two processes
// do; the process-wide kind where it has no other. Another program holds a
// range for a moment only: a lock still not had after about a second is told
// of once, then waited for as long as it takes.
#pragma once

#include <fcntl.h>

#include <functional>

namespace slate {

class FileLocks {
 public:
  // fd stays the caller's: the locks go with it when it is closed.
  explicit FileLocks(int fd) : fd_(fd) {}

  // count bytes from offset, F_RDLCK (reading) or F_WRLCK (writing), or
  // F_UNLCK to let them go; a count of 0 reaches the end of the file however
  // long it grows. Returns 0, or the errno of the failure. onLongWait is
  // called once, when the lock has been waited for about a second.
  int lock(short type, long offset, long count, const std::function<void()>& onLongWait);

 private:
  int fd_;
  bool openFileLocks_ = true;
};

}  // namespace slate

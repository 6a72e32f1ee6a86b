// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system/file_lock.h"

#include <cerrno>
#include <ctime>

namespace slate {

namespace {
constexpr int kPollsBeforeNotice = 1000;
constexpr long kPoll_ns = 1'000'000;
}  // namespace

int FileLocks::lock(short type, long offset, long count, const std::function<void()>& onLongWait) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = static_cast<off_t>(offset);
  range.l_len = static_cast<off_t>(count);
  int polls = 0;
  bool waiting = false;
  for (;;) {
    const int command = waiting ? (openFileLocks_ ? F_OFD_SETLKW : F_SETLKW)
                                : (openFileLocks_ ? F_OFD_SETLK : F_SETLK);
    if (::fcntl(fd_, command, &range) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno == EINVAL && openFileLocks_) {
      openFileLocks_ = false;
      continue;
    }
    if (waiting || (errno != EAGAIN && errno != EACCES)) return errno;
    if (++polls < kPollsBeforeNotice) {
      const timespec pause{0, kPoll_ns};
      ::nanosleep(&pause, nullptr);
      continue;
    }
    if (onLongWait) onLongWait();
    waiting = true;
  }
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// A file-size limit (RLIMIT_FSIZE) on this process, and so on every run it
// starts, while it lives. The signal a write past it raises is left as it
// is: a program that is run must itself turn it into a write failure.
#pragma once

#include <sys/resource.h>

namespace slate::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    const rlimit lowered{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};

}  // namespace slate::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system/temporary_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace slate {

std::string usableTemporaryFolder(const std::string& tmpdir) {
  struct stat info {};
  if (tmpdir.starts_with('/') && ::stat(tmpdir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
      ::access(tmpdir.c_str(), W_OK | X_OK) == 0) {
    return tmpdir;
  }
  return "/tmp";
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/state/block_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/state/state_file.h"

namespace slate {

namespace {

std::string folderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name such as "state" has an empty parent, which stat would reject; "." names the same
  // folder.
  return parent.empty() ? "." : parent.string();
}

}  // namespace

std::string unsafeBlockPlace(const std::string& path) {
  const std::string folder = folderOf(path);
  struct stat info {};
  // stat follows links, so a linked folder is judged by its target; the lstat below judges the
  // path itself.
  if (::stat(folder.c_str(), &info) != 0) {
    return "cannot use its folder " + folder + ": " + std::strerror(errno);
  }
  if (info.st_uid != ::geteuid() && info.st_uid != 0) {
    return "its folder " + folder + " belongs to another user";
  }
  // Group-writable folders are left alone: with a group of one's own (the
  // usual set-up) nobody else is in it.
  if ((info.st_mode & S_IWOTH) != 0) return "any user may write in its folder " + folder;
  if (::lstat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? "" : std::string("cannot use it: ") + std::strerror(errno);
  }
  if (S_ISLNK(info.st_mode)) return "a symbolic link, which is not followed";
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  if (info.st_uid != ::geteuid()) return "it belongs to another user";
  return "";
}

std::string unreplaceableByBlock(const std::string& path) {
  if (std::string problem = unsafeBlockPlace(path); !problem.empty()) return problem;
  struct stat info {};
  // Settled before the content check, which cannot read an absent file and would report it as
  // holding something else.
  if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return "";
  // A damaged block is still the block's own file; anything else (a
  // document, a mistyped path) is not.
  if (!looksLikeStateFile(path)) return "it holds something other than a shared state block";
  return "";
}

}  // namespace slate

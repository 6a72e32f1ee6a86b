// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system/own_folder.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/platform/errors.h"

namespace slate {

namespace {

// The user's own private group: named as the user, their primary group, and
// no other member. Many systems give every user one and a umask of 002, so
// a folder they build in is group-writable by nobody but themselves.
bool isPrivateGroupOfThisUser(gid_t group) {
  if (group != ::getegid()) return false;
  std::vector<char> buffer(16384);
  passwd user{};
  passwd* foundUser = nullptr;
  if (::getpwuid_r(::geteuid(), &user, buffer.data(), buffer.size() / 2, &foundUser) != 0 ||
      foundUser == nullptr) {
    return false;
  }
  ::group entry{};
  ::group* foundGroup = nullptr;
  char* groupBuffer = buffer.data() + buffer.size() / 2;
  if (::getgrgid_r(group, &entry, groupBuffer, buffer.size() / 2, &foundGroup) != 0 ||
      foundGroup == nullptr || std::strcmp(entry.gr_name, user.pw_name) != 0) {
    return false;
  }
  for (char** member = entry.gr_mem; *member != nullptr; ++member) {
    if (std::strcmp(*member, user.pw_name) != 0) return false;
  }
  return true;
}

// Why the file or folder (subject "it" or "its folder DIR"; written "to it"
// or "in its folder DIR") could have been written by someone other than this
// user or root; "" when it could not.
std::string writableByOthers(const struct stat& info, const std::string& subject,
                             const std::string& written) {
  if (info.st_uid != ::geteuid() && info.st_uid != 0) return subject + " belongs to another user";
  if ((info.st_mode & S_IWOTH) != 0) return "any user may write " + written;
  if ((info.st_mode & S_IWGRP) != 0 && !isPrivateGroupOfThisUser(info.st_gid)) {
    return "its group may write " + written;
  }
  return "";
}

}  // namespace

std::string ownFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw PlatformError("cannot find this program's folder: " + error.message());
  return self.parent_path().string();
}

std::string ownFolderFile(std::string_view name, std::string_view failure) {
  const std::string folder = ownFolder();
  const std::string path = folder + "/" + std::string(name);
  const auto refuse = [&](const std::string& fault) {
    throw PlatformError(std::string(failure) + ": refusing " + path + ": " + fault);
  };
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    refuse("cannot check its folder " + folder + ": " + std::strerror(errno));
  }
  if (std::string fault = writableByOthers(info, "its folder " + folder, "in its folder " + folder);
      !fault.empty()) {
    refuse(fault);
  }
  // A file that is not there is its user's to report, as it tries to use it.
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return path;
    refuse(std::string("cannot check it: ") + std::strerror(errno));
  }
  if (std::string fault = writableByOthers(info, "it", "to it"); !fault.empty()) refuse(fault);
  return path;
}

}  // namespace slate

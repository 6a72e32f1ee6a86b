// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system/class_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace slate {

namespace {

// Without setgid on the folder the file has the maker's group; the
// folder's is taken where the maker may (is a member).
void shareWithFolderGroup(int fd, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct stat place {};
  struct stat made {};
  if (::stat(folder.c_str(), &place) != 0 || (place.st_mode & S_IWGRP) == 0) return;
  if (::fstat(fd, &made) != 0) return;
  if (made.st_gid != place.st_gid) {
    [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), place.st_gid);
  }
  [[maybe_unused]] const int ignored =
      ::fchmod(fd, (made.st_mode & 07777) | S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP);
}

int refuse(int fd, std::string& reason, std::string text) {
  if (fd >= 0) ::close(fd);
  reason = std::move(text);
  return -1;
}

}  // namespace

int openClassFile(const std::string& path, ClassFileAccess access, std::string& reason) {
  reason.clear();
  const int flags = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
  int fd = -1;
  if (access == ClassFileAccess::ReadOnly) {
    fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0 && errno == ENOENT) return -1;
  } else {
    const int writing = access == ClassFileAccess::Append ? O_RDWR | O_APPEND : O_RDWR;
    // Made with O_EXCL, so only the program that made it shares it out.
    for (int attempt = 0; fd < 0 && attempt < 2; ++attempt) {
      fd = ::open(path.c_str(), writing | flags);
      if (fd >= 0 || errno != ENOENT) break;
      fd = ::open(path.c_str(), writing | O_CREAT | O_EXCL | flags, 0666);
      if (fd >= 0) shareWithFolderGroup(fd, path);
      if (fd < 0 && errno != EEXIST) break;
    }
  }
  if (fd < 0 && errno == ELOOP) return refuse(fd, reason, "a symbolic link, which is not followed");
  if (fd < 0) return refuse(fd, reason, std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0) return refuse(fd, reason, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return refuse(fd, reason, "not a regular file");
  const int mode = ::fcntl(fd, F_GETFL);
  if (mode < 0 || ::fcntl(fd, F_SETFL, mode & ~O_NONBLOCK) != 0) {
    return refuse(fd, reason, std::strerror(errno));
  }
  return fd;
}

int readClassFileAt(int fd, long offset, long count, std::string& bytes) {
  bytes.assign(static_cast<std::size_t>(count), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got,
                              static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return 0;
}

long classFileDataFrom(int fd, long offset) {
#ifdef SEEK_DATA
  const off_t data = ::lseek(fd, static_cast<off_t>(offset), SEEK_DATA);
  if (data >= 0) return static_cast<long>(data);
  return errno == ENXIO ? -1 : offset;
#else
  (void)fd;
  return offset;  // the browser's file system keeps no holes
#endif
}

}  // namespace slate

/*
 * Reads a whole file into memory under a size limit, and replaces a file so that its path holds
 * either the old content or the new. Reading reports failure through its return value and a
 * problem text, while replacing throws PlatformError. The replacement goes to a temporary file
 * first and takes the real name only in the last step.
 */
#include "common/platform/whole_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/platform/errors.h"
#include "common/platform/signal_cleanup.h"

namespace slate {

bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                   std::string& problem) {
  // O_NONBLOCK: opening a pipe with no writer would otherwise wait for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    problem = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  // The caller builds the reason before this runs, so strerror sees the errno of the failed call
  // and not one left by close.
  const auto refuse = [&](std::string reason) {
    ::close(fd);
    problem = std::move(reason);
    return false;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return refuse(std::string("cannot read: ") + std::strerror(errno));
  // Checked on the open descriptor, not the path, so the file examined is the one that is read.
  if (!S_ISREG(info.st_mode)) return refuse("not a regular file");

  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return refuse(std::string("cannot read: ") + std::strerror(errno));
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // Exactly maxBytes is accepted. The check follows the append, so on refusal bytes still holds
    // what was read, up to one buffer over the limit.
    if (bytes.size() > maxBytes)
      return refuse("larger than " + std::to_string(maxBytes) + " bytes");
  }
  ::close(fd);
  return true;
}

void replaceWholeFile(const std::string& path, std::string_view bytes, unsigned mode,
                      std::string_view what) {
  // Beside the target, because rename cannot move a file across file systems.
  std::string temp = path + ".XXXXXX";
  // A signal part-way removes the temporary file, never the old one.
  std::optional<RemovedOnSignal> removedOnSignal;
  const int fd = makeTemporaryFile(temp, removedOnSignal);
  // The error comes in as a value because close and unlink may change errno. Pass open as false
  // once close has been called, so the descriptor is not closed twice.
  const auto fail = [&](int error, bool open) {
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    throw PlatformError("cannot write " + std::string(what) + " " + path + ": " +
                        std::strerror(error));
  };
  if (fd < 0) {
    throw PlatformError("cannot write " + std::string(what) + " " + path + ": " +
                        std::strerror(errno));
  }
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) fail(errno, true);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(errno, true);
    }
    // A write may take only part of the bytes; the loop goes on with the remainder.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  // Synced before the rename, so a crash leaves the old file or the new one.
  if (::fsync(fd) != 0) fail(errno, true);
  if (::close(fd) != 0) fail(errno, false);
  if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno, false);
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system/whole_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/platform/errors.h"
#include "common/system/signal_cleanup.h"

namespace slate {

bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                   std::string& problem) {
  // O_NONBLOCK: opening a pipe with no writer would otherwise wait for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    problem = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  // Callers build the reason from errno before this runs, so close() cannot change it.
  const auto refuse = [&](std::string reason) {
    ::close(fd);
    problem = std::move(reason);
    return false;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return refuse(std::string("cannot read: ") + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return refuse("not a regular file");

  bytes.clear();
  // Made once at its size: a long file is not held twice while it grows.
  if (info.st_size >= 0) {
    bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), maxBytes) + 1);
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return refuse(std::string("cannot read: ") + std::strerror(errno));
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // Counts what was really read, not what fstat said, so a file that grows meanwhile is refused
    // too. Exactly maxBytes passes.
    if (bytes.size() > maxBytes)
      return refuse("larger than " + std::to_string(maxBytes) + " bytes");
  }
  ::close(fd);
  return true;
}

// The temporary stands beside path because rename() cannot cross file systems.
PendingFile::PendingFile(const std::string& path, std::string_view bytes, unsigned mode,
                         std::string_view what, Lasting lasting)
    : path_(path), temp_(path + ".XXXXXX"), what_(what) {
  // A signal part-way removes the temporary file, never the old one.
  const int fd = makeTemporaryFile(temp_, removedOnSignal_);
  if (fd < 0) fail(errno);
  // The destructor does not run for a constructor that throws, so a failure from here on must
  // remove the temporary itself.
  const auto failClosing = [&](int error) {
    ::close(fd);
    discard();
    fail(error);
  };
  // mkostemp opens the file to its owner alone; fchmod then sets mode whatever the umask is.
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) failClosing(errno);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      failClosing(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  // Synced before the rename, so a crash leaves the old file or the new one.
  if (lasting == Lasting::beyondTheSession && ::fsync(fd) != 0) failClosing(errno);
  if (::close(fd) != 0) {
    // Saved first, since the unlink in discard() may overwrite errno.
    const int error = errno;
    discard();
    fail(error);
  }
}

PendingFile::~PendingFile() {
  if (!committed_) discard();
}

void PendingFile::commit() {
  if (::rename(temp_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    discard();
    fail(error);
  }
  committed_ = true;
  // Forgotten only after the rename: until then a signal must still find the temporary.
  removedOnSignal_.reset();
}

void PendingFile::discard() {
  ::unlink(temp_.c_str());
  removedOnSignal_.reset();
}

void PendingFile::fail(int error) const {
  throw PlatformError("cannot write " + what_ + " " + path_ + ": " + std::strerror(error));
}

void replaceWholeFile(const std::string& path, std::string_view bytes, unsigned mode,
                      std::string_view what) {
  PendingFile(path, bytes, mode, what).commit();
}

unsigned keptFileMode(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 0777;
  return newFileMode();
}

unsigned newFileMode() {
  // umask can only be read by setting it; it is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace slate

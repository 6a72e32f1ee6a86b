// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/headless/trace_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/platform/errors.h"
#include "common/system/outside_file.h"

namespace slate {

TraceFile::TraceFile(std::string path, bool keepInMemory)
    : path_(std::move(path)), keepInMemory_(keepInMemory) {
  if (path_.empty()) return;
  std::string problem;
  const int fd = openForAppending(path_, problem);
  if (fd < 0) throw PlatformError("cannot open trace file " + path_ + ": " + problem);
  file_ = ::fdopen(fd, "a");
  if (file_ == nullptr) {
    // close may change errno, so the reason is saved first.
    const int error = errno;
    ::close(fd);
    throw PlatformError("cannot open trace file " + path_ + ": " + std::strerror(error));
  }
}

TraceFile::~TraceFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void TraceFile::write(std::string_view text) {
  if (file_ == nullptr) {
    if (keepInMemory_) memory_.append(text);
    return;
  }
  // Cleared so that a failure that sets no errno is not explained by an older error.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    const int error = errno;
    throw PlatformError("cannot write trace file " + path_ + ": " +
                        (error != 0 ? writeProblem(error) : "write failed"));
  }
}

}  // namespace slate

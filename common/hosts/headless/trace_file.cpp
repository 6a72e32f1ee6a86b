#include "common/hosts/headless/trace_file.h"

#include <cerrno>
#include <cstring>

#include "common/platform/errors.h"

namespace slate {

TraceFile::TraceFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  file_ = std::fopen(path_.c_str(), "ae");
  if (file_ == nullptr) {
    throw PlatformError("cannot open trace file " + path_ + ": " + std::strerror(errno));
  }
}

TraceFile::~TraceFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void TraceFile::write(std::string_view text) {
  if (file_ == nullptr) {
    memory_.append(text);
    return;
  }
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    const int error = errno;
    throw PlatformError("cannot write trace file " + path_ + ": " +
                        (error != 0 ? std::strerror(error) : "write failed"));
  }
}

}  // namespace slate

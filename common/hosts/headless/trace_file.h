// The headless host's trace: lines appended to a file (flushed at once, so
// nothing is lost when the process is replaced by a chain), or kept in
// memory when no file is named.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace slate {

class TraceFile {
 public:
  // Throws PlatformError naming the file when it cannot be opened.
  explicit TraceFile(std::string path);
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  // Appends text, which should end with a line end; throws PlatformError
  // naming the file on a write failure.
  void write(std::string_view text);

  // Everything written, when no file was named.
  const std::string& text() const { return memory_; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  std::string memory_;
};

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host's trace: lines appended to a file (flushed at once, so
// nothing is lost when the process is replaced by a chain), kept in memory
// for a caller that reads it back, or dropped.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace slate {

class TraceFile {
 public:
  // With a path, lines go to that file; without one, they are kept in memory
  // only when keepInMemory is set, since a long run would otherwise grow
  // without bound. Throws PlatformError naming the file when it cannot be
  // opened (a pipe that nobody reads included).
  explicit TraceFile(std::string path, bool keepInMemory = true);
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  // Appends text, which should end with a line end; throws PlatformError
  // naming the file on a write failure.
  void write(std::string_view text);

  // Everything written, when no file was named and it is kept in memory.
  const std::string& text() const { return memory_; }

 private:
  std::string path_;
  bool keepInMemory_;
  std::FILE* file_ = nullptr;
  std::string memory_;
};

}  // namespace slate

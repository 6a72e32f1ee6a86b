// SPDX-License-Identifier: GPL-3.0-or-later
// This process's umask while it lives; the programs it starts inherit it.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace slate::test {

class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(saved_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t saved_;
};

// A file's permission bits in octal ("640"), or "none" when it is not there.
inline std::string modeText(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "none";
  char text[8];
  std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(info.st_mode & 07777));
  return text;
}

}  // namespace slate::test

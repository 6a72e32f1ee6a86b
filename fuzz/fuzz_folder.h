// SPDX-License-Identifier: GPL-3.0-or-later
// A fuzzer's one folder for its whole run, holding the one file it fuzzes:
// in memory where there is such a file system (what the fuzzed code writes
// it syncs), and removed at the end.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

class FuzzFolder {
 public:
  // name: the file's; kind names the folder ("scores": slate-fuzz-scores-XXXXXX).
  FuzzFolder(std::string_view kind, std::string_view name) : name_(name) {
    struct stat info {};
    const bool inMemory = ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode);
    path_ = std::string(inMemory ? "/dev/shm" : "/tmp") + "/slate-fuzz-" + std::string(kind) +
            "-XXXXXX";
    if (::mkdtemp(path_.data()) == nullptr) std::abort();
  }
  ~FuzzFolder() {
    ::unlink(file().c_str());
    ::rmdir(path_.c_str());
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file() const { return path_ + "/" + name_; }

 private:
  std::string name_;
  std::string path_;
};

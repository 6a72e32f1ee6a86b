// SPDX-License-Identifier: GPL-3.0-or-later
// Small files the platform reads and writes whole: the shared state block,
// the headless host's key script, the teacher's report. Reading takes only
// regular files, so a pipe or a folder named by a setting gives an error
// instead of a hang or an empty read; writing goes to a temporary name
// beside the file and is then renamed, so a failure leaves the old file
// whole and no temporary behind.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/system/signal_cleanup.h"

namespace slate {

// Reads the regular file at path into bytes. Returns false with the reason
// in problem ("cannot open: No such file or directory", "not a regular
// file", "larger than 16777216 bytes"); bytes are then unspecified.
bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                   std::string& problem);

// A file written whole to a temporary name beside path and synced, put in
// place only by commit(), so that several files can be written first and
// then all put in place. Destroyed uncommitted, it leaves nothing. Throws
// PlatformError "cannot write WHAT PATH: reason".
class PendingFile {
 public:
  // A file that no later session reads (one in the run's private folder)
  // needs no sync: a crash ends the session it belongs to, and on a slow
  // disk the sync would be much of a hop between programs.
  enum class Lasting { beyondTheSession, forTheSessionOnly };
  PendingFile(const std::string& path, std::string_view bytes, unsigned mode, std::string_view what,
              Lasting lasting = Lasting::beyondTheSession);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  void commit();

 private:
  void discard();
  [[noreturn]] void fail(int error) const;

  std::string path_;
  std::string temp_;
  std::string what_;
  std::optional<RemovedOnSignal> removedOnSignal_;
  bool committed_ = false;
};

// Replaces path by a file holding bytes, with permissions mode, written to a
// temporary name, synced and renamed. Throws PlatformError
// "cannot write WHAT PATH: reason".
void replaceWholeFile(const std::string& path, std::string_view bytes, unsigned mode,
                      std::string_view what);

// The permissions of a file the user keeps (a report, a snapshot) that is
// to replace path: the existing file's own, so one its owner made private
// stays private; for a new file newFileMode(). Special bits are never kept.
unsigned keptFileMode(const std::string& path);
// A new file's permissions: read and write for all, less the umask, as any
// program's new file has them.
unsigned newFileMode();

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The history file: every drill's entry (history_entry.h), appended beside
// the score file, in the same folder, and never rewritten.
//
// A class shares it as it shares the score file (class_file.h): an entry
// goes on in one write at the end of the file, under an exclusive lock of
// the whole file, and is flushed to the disk before the lock is let go, so
// programs finishing at once never lose, tear or double one another's
// entries. A write that fails is taken back whole. A file that was left
// without a line end at its end (a write cut off by a crash) gets one first,
// so that the new entry stays whole.
//
// Reading takes a block at a time under a shared lock of that block, so a
// huge history costs a few blocks of memory and never holds a writer for
// longer than one block takes. A line that is damaged or of an unknown kind
// is reported by its number and passed over.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/history/history_entry.h"
#include "common/platform/errors.h"

namespace slate {

// Longer lines are damaged: an entry of twenty five-digit problems with long
// names takes about a kilobyte.
inline constexpr long kMostHistoryLine_bytes = 16 * 1024;

// What() names the file and the reason, reason alone is short.
class HistoryFileError : public PlatformError {
 public:
  HistoryFileError(const std::string& message, std::string reasonText)
      : PlatformError(message), reason(std::move(reasonText)) {}
  std::string reason;
};

struct HistoryReading {
  long lines = 0;    // every line, the header lines included
  long entries = 0;  // handed on
  long damaged = 0;  // reported and passed over
};

class HistoryFile {
 public:
  // folder: the score folder; empty for the current directory.
  explicit HistoryFile(std::string folder = {});

  std::string path() const;

  // Told once when a write has waited about a second for another program's
  // lock, and goes on waiting.
  std::function<void(const std::string& text)> onLongWait;

  // Adds the entry's line at the end; a file that is not there is made, with
  // its version line and header row. Throws HistoryFileError when the file
  // cannot be opened, locked or written, or is no history; the file is then
  // as it was.
  void append(const HistoryEntry& entry);

  // Each entry in file order with its line number (from 1), and each line
  // that is no entry nor a header line with its number and the fault. The
  // version line of a later version is reported once, and its lines are read
  // as far as they are this version's. Nothing when there is no file; throws
  // HistoryFileError when it cannot be opened or read.
  std::optional<HistoryReading> forEachEntry(
      const std::function<void(long line, const HistoryEntry& entry)>& each,
      const std::function<void(long line, const std::string& fault)>& damaged) const;

 private:
  std::string folder_;
};

}  // namespace slate

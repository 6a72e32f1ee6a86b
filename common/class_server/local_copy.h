// SPDX-License-Identifier: GPL-3.0-or-later
// A class folder's local copy on this computer, in a folder private to the
// user: the Scores.DAT and History.tsv the programs read and write as any
// score folder's, and queue/, the drills not yet sent, one file each named
// by the drill's id and holding its history line, written whole.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/history/history_entry.h"

namespace slate {

struct QueuedDrill {
  std::string file;  // its path
  HistoryEntry entry;
};

class LocalCopy {
 public:
  // folder is made, with any missing folders above it, private to the user
  // (0700); one that is there is made private. Throws PlatformError.
  explicit LocalCopy(std::string folder);

  const std::string& folder() const { return folder_; }

  // The drill's line in queue/ID.tsv, written to a temporary name, synced
  // and renamed. Throws PlatformError.
  void queue(std::string_view historyLine);
  // The drills waiting, oldest first (by when they ended, then by id). A
  // file that holds no drill is named in damaged and moved aside to
  // queue/damaged/, never sent and never lost.
  std::vector<QueuedDrill> queued(std::vector<std::string>& damaged) const;
  // Removes a drill the server now holds.
  void sent(const QueuedDrill& drill) const;

  // The copy's two files, "" for one that is not there. Throws
  // PlatformError when one cannot be read.
  std::string scores() const;
  std::string history() const;
  // Both files replaced by the server's (each written whole, then renamed).
  void take(std::string_view scores, std::string_view history) const;

  // The server's locks this computer took and could not let go (the server
  // went away part-way), by file and token, to be let go at the next send
  // instead of blocking every device until they time out.
  void keepUnreleasedLock(std::string_view file, std::string_view token) const;
  std::vector<std::pair<std::string, std::string>> unreleasedLocks() const;
  void forgetUnreleasedLocks() const;

  // An exclusive lock of the copy for as long as the object lives, so two
  // programs of this user never send the same queue at once.
  class SendingLock {
   public:
    explicit SendingLock(const LocalCopy& copy);
    ~SendingLock();
    SendingLock(const SendingLock&) = delete;
    SendingLock& operator=(const SendingLock&) = delete;

   private:
    int fd_ = -1;
  };

 private:
  std::string queueFolder() const { return folder_ + "/queue"; }

  std::string folder_;
};

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// A class folder on a WebDAV server met by this computer's local copy.
// Every write is a merge: the server's History.tsv and Scores.DAT are read
// with their ETags (a file not there is empty), the queued drills merged
// into them (mergeDrill: each drill once by its id), and both written back
// only if neither changed meanwhile. Each round takes a WebDAV lock on the
// two files where the server grants one, and writes with the lock token and
// the ETag read (If: (<token> [etag])): Apache's ETag of a file changed
// within the last second is weak, and If-Match never matches a weak one. A
// server without locks gets If-Match, or If-None-Match: * for a new file.
// A write refused as changed (412) is read and merged again; every round,
// wait and retry is bounded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/class_server/dav_client.h"
#include "common/class_server/local_copy.h"
#include "common/platform/class_folder_link.h"

namespace slate {

// The class's two files as the server holds them.
struct ClassFolderFiles {
  std::string scores;
  std::string history;
};

// How much a send took, for whoever measures it.
struct SyncFigures {
  int rounds = 0;     // read-merge-write rounds begun
  int conflicts = 0;  // writes refused because a file changed after the read (412)
  int lockWaits = 0;  // locks another device held, waited for
};

// The server's two files, read and checked (a file that is no score file or
// history, or a web page in its place, is refused, naming it), for a report.
ClassFolderOutcome readClassFolder(const std::string& url, ClassFolderFiles& files);

class ClassFolderSync {
 public:
  ClassFolderSync(std::string url, LocalCopy copy);

  const std::string& url() const { return url_; }
  LocalCopy& copy() { return copy_; }

  // Sends every queued drill in order, then takes the server's files into
  // the local copy; with nothing queued, only takes them. Drills that are
  // not sent stay queued. Damaged queue files are said in notes.
  ClassFolderOutcome sendAndRefresh();

  // Runs after the server's files are read and before they are written
  // back: a test changes the server's files there to meet a write refused
  // as changed.
  std::function<void()> afterRead;

  const SyncFigures& figures() const { return figures_; }
  std::vector<std::string> notes;

 private:
  std::string url_;
  LocalCopy copy_;
  DavClient client_;
  bool serverLocks_ = true;
  SyncFigures figures_;
};

}  // namespace slate

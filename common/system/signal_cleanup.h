// SPDX-License-Identifier: GPL-3.0-or-later
// What a run leaves behind should it be ended by a signal (SIGTERM from a
// CI time-out, SIGINT from Ctrl+C, SIGHUP from a closed terminal): the
// temporary files it is writing and the private folder it made are
// registered here and removed by the signal handler, which then ends the
// process by the same signal.
#pragma once

#include <signal.h>

#include <optional>
#include <string>

namespace slate {

// Installs the handler for whichever of SIGTERM, SIGINT and SIGHUP nothing
// else handles or ignores yet, and holds the three signals off until
// releaseSignals(), so that a program registers what it took over first. An exec (a chain) passes
// held signals on, pending, and leaves the next program to install its own handler.
void installCleanupOnSignals();
void releaseSignals();

// Writes the system would refuse with a signal that ends the process (past
// a file-size limit: SIGXFSZ; into a pipe nobody reads any more: SIGPIPE)
// fail with EFBIG or EPIPE instead, which every writer already handles: the
// record or the job whole or not at all, and the reason said. Kept across
// a chain's exec, as ignored signals are.
void ignoreWriteSignals();

// While it lives, a signal removes path: a file, or an empty folder (removed
// after every registered file). Destroying it only forgets the path.
class RemovedOnSignal {
 public:
  enum class Kind { file, folder };
  explicit RemovedOnSignal(const std::string& path, Kind kind = Kind::file);
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

 private:
  int slot_;  // -1 when there was no room
};

// Holds the three signals off while it lives, so that a file made and
// registered in its scope is never left between the two.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

// mkostemp of pathTemplate ("...XXXXXX"), close-on-exec, with the new file
// registered in removed before a signal can come between. Returns the
// descriptor, or -1 with errno set.
int makeTemporaryFile(std::string& pathTemplate, std::optional<RemovedOnSignal>& removed);

}  // namespace slate

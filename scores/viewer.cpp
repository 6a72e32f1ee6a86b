// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/viewer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "common/platform/errors.h"
#include "common/settings/environment.h"
#include "scores/desktop_message.h"

namespace slate {

namespace {

constexpr const char* kOpener = "xdg-open";

bool onPath(std::string_view program) {
  const std::string folders = fromEnvironment("PATH");
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, end - start);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + std::string(program);
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

int waitedStatus(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// The process beside the viewer (the report, single-threaded, forked it and
// is gone). It holds nothing of the report's caller open, so a terminal or a
// pipe that reads the report to its end is let go at once.
[[noreturn]] void watchViewer(const std::string& path) {
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
    if (null > 2) ::close(null);
  }
  ::close_range(3, ~0U, 0);
  const pid_t viewer = ::fork();
  if (viewer == 0) {
    ::execlp(kOpener, kOpener, path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const int status = viewer > 0 ? waitedStatus(viewer) : -1;
  if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) _exit(0);
  const std::string how = status != -1 && WIFEXITED(status)
                              ? "it ended with status " + std::to_string(WEXITSTATUS(status))
                              : "it did not run";
  showOnDesktop("The report is saved as " + path + ", but no viewer opened it (" + kOpener + ": " +
                how + ").");
  _exit(1);
}

}  // namespace

void openInViewer(const std::string& path) {
  if (!onPath(kOpener)) {
    throw PlatformError("the report is saved as " + path + ", but there is no " + kOpener +
                        " to open it in a viewer (the package xdg-utils has it)");
  }
  const pid_t middle = ::fork();
  if (middle < 0)
    throw PlatformError("cannot start a viewer: " + std::string(std::strerror(errno)));
  if (middle == 0) {
    // A session of its own, so closing the terminal leaves the viewer open;
    // a second fork hands the watcher to init, so nobody has to reap it.
    ::setsid();
    const pid_t watcher = ::fork();
    if (watcher == 0) watchViewer(path);
    _exit(watcher < 0 ? 1 : 0);
  }
  const int status = waitedStatus(middle);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw PlatformError("cannot start a viewer for " + path);
  }
}

}  // namespace slate

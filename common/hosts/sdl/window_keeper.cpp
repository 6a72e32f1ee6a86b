// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/window_keeper.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "common/settings/environment.h"
#include "common/settings/setting_reader.h"

namespace slate::sdl {
namespace {

constexpr int kKeeperLimit_ms = 5000;

// Runs in the forked keeper: only async-signal-safe calls from here on.
[[noreturn]] void keep(int readFd) {
  // Holding the terminal or a parent's pipes open would delay their EOF.
  close(0);
  close(1);
  close(2);
  pollfd waiting{readFd, POLLIN, 0};
  poll(&waiting, 1, kKeeperLimit_ms);
  _exit(0);
}

// The keeper for a connection not known: a copy of every descriptor.
int startKeeper() {
  // A socket rather than a pipe: a late signal to a keeper that has given up
  // must not kill the next program with SIGPIPE.
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return -1;
  const pid_t middle = fork();
  if (middle < 0) {
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  if (middle == 0) {
    // A second fork hands the keeper to init, so nobody has to reap it.
    const pid_t keeper = fork();
    if (keeper == 0) {
      close(fds[1]);
      keep(fds[0]);
    }
    _exit(0);
  }
  waitpid(middle, nullptr, 0);
  close(fds[0]);
  return fds[1];
}

}  // namespace

std::optional<KeptWindow> keepWindowAcrossExec(int windowConnection) {
  if (windowConnection < 0) {
    const int signal = startKeeper();
    if (signal < 0) return std::nullopt;
    // This process's copies must close at the exec, or the old window would
    // outlive the keeper.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    fcntl(signal, F_SETFD, 0);
    return KeptWindow{kShownSignalVariable, signal};
  }
  // Handing the connection itself on costs no process: the window system
  // keeps the old window while the next program holds it, unread.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  if (fcntl(windowConnection, F_SETFD, 0) != 0) return std::nullopt;
  return KeptWindow{kOldWindowVariable, windowConnection};
}

int takeHandedDescriptor(Setting setting) {
  const std::optional<std::int64_t> handed = SettingReader(fromEnvironment).whole(setting);
  unsetenv(settingName(setting));
  if (!handed) return -1;
  const int fd = static_cast<int>(*handed);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) return -1;
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

void signalShown(int& fd) {
  if (fd < 0) return;
  const char shown = '1';
  [[maybe_unused]] const ssize_t sent = send(fd, &shown, 1, MSG_NOSIGNAL);
  close(fd);
  fd = -1;
}

void letGoOfOldWindow(int& fd) {
  if (fd < 0) return;
  close(fd);
  fd = -1;
}

}  // namespace slate::sdl

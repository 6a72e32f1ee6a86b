#include "common/hosts/sdl/window_keeper.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace slate::sdl {
namespace {

constexpr int kKeeperLimit_ms = 5000;

// Runs in the forked keeper: only async-signal-safe calls from here on.
[[noreturn]] void keep(int readFd, int windowConnection) {
  // Holding the terminal or a parent's pipes open would delay their EOF.
  close(0);
  close(1);
  close(2);
  if (windowConnection >= 0) {
    // A sound device held here would be busy for the next program.
    const unsigned low = static_cast<unsigned>(std::min(readFd, windowConnection));
    const unsigned high = static_cast<unsigned>(std::max(readFd, windowConnection));
    if (low > 3) close_range(3, low - 1, 0);
    if (high > low + 1) close_range(low + 1, high - 1, 0);
    close_range(high + 1, ~0U, 0);
  }
  pollfd waiting{readFd, POLLIN, 0};
  poll(&waiting, 1, kKeeperLimit_ms);
  _exit(0);
}

}  // namespace

int keepWindowAcrossExec(int windowConnection) {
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
      keep(fds[0], windowConnection);
    }
    _exit(0);
  }
  waitpid(middle, nullptr, 0);
  close(fds[0]);
  // This process's copy of the window connection must close at the exec, or
  // the old window would outlive the keeper.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  fcntl(fds[1], F_SETFD, 0);
  return fds[1];
}

int takeShownSignal() {
  const char* text = std::getenv(kShownSignalVariable);
  if (!text) return -1;
  const std::string_view value(text);
  int fd = -1;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), fd);
  unsetenv(kShownSignalVariable);
  struct stat info {};
  if (error != std::errc() || end != value.data() + value.size() || fd < 3 ||
      fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
    return -1;
  }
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

}  // namespace slate::sdl

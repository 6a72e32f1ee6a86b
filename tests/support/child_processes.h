// SPDX-License-Identifier: GPL-3.0-or-later
// Child processes of a test: a classroom of programs started at one moment,
// and one that tells the test something while it runs.
//
//   const auto statuses = slate::test::runTogether(16, [](int i) { ...; return 0; });
//
//   slate::test::TalkingChild child([](const auto& say) { ...; say('w'); ...; return 0; });
//   EXPECT_EQ(child.heard(10000), 'w');  // a bounded wait, never a hang
//   EXPECT_EQ(child.wait(), 0);
//
// A child leaves by _exit: nothing of the test's own runs twice.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <vector>

namespace slate::test {

// The exit status of a child, or 128 + its signal.
inline int waitForChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs body(i) for i from 0 to count - 1, each in a child process of its
// own; none starts before all are made. Their exit statuses, in order (a
// body that throws: 100).
inline std::vector<int> runTogether(int count, const std::function<int(int)>& body) {
  int go[2];
  if (pipe(go) != 0) throw std::runtime_error("cannot make a pipe");
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid == 0) {
      close(go[1]);
      char start;
      if (read(go[0], &start, 1) < 0) _exit(101);  // the end of the pipe: go
      int status = 100;
      try {
        status = body(i);
      } catch (...) {
      }
      _exit(status);
    }
    children.push_back(pid);
  }
  close(go[0]);
  close(go[1]);
  std::vector<int> statuses;
  for (const pid_t pid : children) statuses.push_back(waitForChild(pid));
  return statuses;
}

class TalkingChild {
 public:
  using Say = std::function<void(char)>;

  // body(say) runs in the child; its return is the exit status (a body
  // that throws: 100).
  explicit TalkingChild(const std::function<int(const Say&)>& body) {
    int told[2];
    if (pipe(told) != 0) throw std::runtime_error("cannot make a pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
      close(told[0]);
      const Say say = [&](char word) {
        if (write(told[1], &word, 1) != 1) _exit(102);
      };
      int status = 100;
      try {
        status = body(say);
      } catch (...) {
      }
      _exit(status);
    }
    close(told[1]);
    heard_ = told[0];
  }
  // A child not waited for (a test that failed first) is stopped.
  ~TalkingChild() {
    if (heard_ >= 0) close(heard_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitForChild(pid_);
    }
  }
  TalkingChild(const TalkingChild&) = delete;
  TalkingChild& operator=(const TalkingChild&) = delete;

  // The next character the child says within limit_ms, or 0.
  char heard(int limit_ms) {
    char word = 0;
    pollfd saying{heard_, POLLIN, 0};
    if (poll(&saying, 1, limit_ms) != 1 || read(heard_, &word, 1) != 1) return 0;
    return word;
  }

  int wait() {
    const int status = waitForChild(pid_);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int heard_ = -1;
};

}  // namespace slate::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-program tests in real windows: a private X server (Xvfb) on a free
// display, the programs started on it, and the X tools that type into them
// and read their pixels back. Every process started here is stopped by its
// own PID, and by the kernel when the test that started it dies first.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace slate::test {

using Environment = std::map<std::string, std::string>;

inline bool onPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string folders = path;
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::filesystem::path candidate =
        std::filesystem::path(folders.substr(start, end - start)) / tool;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// This process's environment without the settings that would change a run.
inline Environment cleanEnvironment() {
  Environment env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = text.substr(0, equals);
    if (name.starts_with("SLATE_") || name.starts_with("SDL_") || name == "DISPLAY" ||
        name == "WAYLAND_DISPLAY") {
      continue;
    }
    env[name] = text.substr(equals + 1);
  }
  return env;
}

// Starts argv[0] (searched on PATH) with that environment; its standard
// output goes to outFd (or /dev/null) and its standard error to errPath. It
// gets SIGTERM when the thread that started it ends, so a test that crashes
// leaves no X server or program behind.
inline pid_t startProcess(const std::vector<std::string>& argv, const Environment& env,
                          const std::string& folder = ".", int outFd = -1,
                          const std::string& errPath = "/dev/null", int keepFd = -1) {
  std::vector<std::string> envText;
  for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& text : envText) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> argp;
  for (std::string& arg : args) argp.push_back(arg.data());
  argp.push_back(nullptr);

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec. A parent that died
    // before the signal was asked for is seen by the check after it.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (null < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(null, 0);
    dup2(outFd >= 0 ? outFd : null, 1);
    dup2(err, 2);
    // Nothing of the test's own reaches the program: it starts with the
    // standard streams (and keepFd) as from a desktop's launcher.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    execvpe(argp[0], argp.data(), envp.data());
    _exit(127);
  }
  return pid;
}

// Waits up to limit_s for the process to end; its exit status, or 128 +
// signal, or nothing if it is still running.
inline std::optional<int> waitForExit(pid_t pid, double limit_s) {
  // A pidfd becomes readable when the process ends: no polling loop.
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (handle >= 0) {
    pollfd ended{handle, POLLIN, 0};
    poll(&ended, 1, static_cast<int>(limit_s * 1000));
    close(handle);
  }
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Stops a process this test started: politely, then for certain.
inline std::optional<int> stopProcess(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  kill(pid, SIGTERM);
  if (auto status = waitForExit(pid, 5)) return status;
  kill(pid, SIGKILL);
  return waitForExit(pid, 5);
}

struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs a short command to its end and collects its standard output (its
// standard error goes to errPath).
inline CommandResult runCommand(const std::vector<std::string>& argv, const Environment& env,
                                const std::string& errPath = "/dev/null") {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t pid = startProcess(argv, env, ".", fds[1], errPath);
  close(fds[1]);
  CommandResult result;
  char buffer[65536];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    result.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  result.status = waitForExit(pid, 30).value_or(-1);
  return result;
}

// A private X server with a 1024 x 768 screen, stopped when the test ends.
// It keeps running as clients come and go (-noreset): a server that resets
// when its last client leaves refuses the next one for a moment. A server
// that does not start, or does not answer, is an exception saying why.
class XvfbSession {
 public:
  static bool available() {
    return onPath("Xvfb") && onPath("xdotool") && onPath("import") && onPath("convert");
  }

  XvfbSession() {
    std::string errors = (std::filesystem::temp_directory_path() / "slate-xvfb-XXXXXX").string();
    const int errorsFd = mkstemp(errors.data());
    if (errorsFd < 0) throw std::runtime_error("cannot make a file for Xvfb's errors");
    close(errorsFd);
    const std::string fault = start(errors);
    // Its first two lines say why (the rest of a refusal is its usage text).
    std::ifstream said(errors);
    std::string why;
    int lines = 0;
    for (std::string line; lines < 2 && std::getline(said, line);) {
      if (line.empty()) continue;
      why += (lines++ == 0 ? "" : " / ") + line;
    }
    std::filesystem::remove(errors);
    if (!fault.empty()) {
      stopProcess(pid_);
      throw std::runtime_error("no private X server: " + fault + "; Xvfb said: " + why);
    }
  }
  ~XvfbSession() { stopProcess(pid_); }
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  const std::string& display() const { return display_; }
  Environment environment() const {
    Environment env = cleanEnvironment();
    env["DISPLAY"] = display_;
    return env;
  }
  CommandResult run(const std::vector<std::string>& argv) const {
    return runCommand(argv, environment());
  }

  // The window with that exact title once it is visible, or "". A search
  // dies of an X error when a window it is walking goes, as a chain's old
  // window does: it is then made again, for up to 10 seconds.
  std::string findWindow(const std::string& title, bool waitForIt = true) const {
    std::vector<std::string> argv = {"timeout", "10", "xdotool", "search"};
    if (waitForIt) argv.push_back("--sync");
    for (const char* arg : {"--onlyvisible", "--name"}) argv.push_back(arg);
    argv.push_back("^" + title + "$");
    std::string errors = (std::filesystem::temp_directory_path() / "slate-search-XXXXXX").string();
    const int errorsFd = mkstemp(errors.data());
    if (errorsFd < 0) throw std::runtime_error("cannot make a file for xdotool's errors");
    close(errorsFd);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string found;
    for (;;) {
      found = runCommand(argv, environment(), errors).output;
      std::ifstream said(errors);
      const std::string errorText((std::istreambuf_iterator<char>(said)), {});
      if (!found.empty() || errorText.find("X Error") == std::string::npos ||
          std::chrono::steady_clock::now() > deadline) {
        break;
      }
      std::ofstream(errors, std::ios::trunc).close();
    }
    std::filesystem::remove(errors);
    return found.substr(0, found.find('\n'));
  }

  // The window's pixels as 8-bit RGB, row by row.
  std::string windowPixels(const std::string& window) const {
    return run({"import", "-window", window, "-depth", "8", "rgb:-"}).output;
  }

 private:
  // Starts the server and waits until it answers on its display; what went
  // wrong, or "".
  std::string start(const std::string& errors) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return "cannot make a pipe";
    pid_ = startProcess({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-screen", "0",
                         "1024x768x24", "-nolisten", "tcp"},
                        cleanEnvironment(), ".", -1, errors, fds[1]);
    close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      const int polled = poll(&ready, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
      if (polled < 0 && errno == EINTR) continue;
      char c = 0;
      if (polled != 1 || read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
      if (!waitForExit(pid_, 1)) return "Xvfb gave no display in 10 s";
      pid_ = -1;  // reaped: the number may soon be another process's
      return "Xvfb ended without a display";
    }
    display_ = ":" + number;
    // The display answers as this server: a screen of its size.
    const CommandResult screen = run({"xdotool", "getdisplaygeometry"});
    if (screen.status != 0 || screen.output != "1024 768\n") {
      return "display " + display_ + " does not answer as a 1024 x 768 screen (xdotool said '" +
             screen.output.substr(0, screen.output.find('\n')) + "')";
    }
    return "";
  }

  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace slate::test

// SPDX-License-Identifier: GPL-3.0-or-later
// A run ended by a signal (a CI time-out's SIGTERM, Ctrl+C, a closed
// terminal) leaves nothing behind: no private block folder, no temporary
// file; and it still ends by that signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/program_runner.h"

extern char** environ;

namespace slate {
namespace {

namespace fs = std::filesystem;

// Starts menu1 headless in the sandbox with its trace going into a pipe the
// test reads, so the run can be held at a known point: once the first screen
// has come through, the test stops reading and the run soon blocks on the
// full pipe, long before its keys run out.
pid_t startHeldRun(const test::ProgramSandbox& box, int& traceReader, int& traceWriter,
                   const std::string& name = "trace") {
  const std::string pipe = box.path(name + ".pipe");
  if (mkfifo(pipe.c_str(), 0600) != 0) return -1;
  traceReader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (traceReader < 0) return -1;
  // Held open by the test too, so the pipe reads as empty rather than ended
  // before the run opens it.
  traceWriter = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);

  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!std::string_view(*entry).starts_with("SLATE_") &&
        !std::string_view(*entry).starts_with("TMPDIR=")) {
      env.emplace_back(*entry);
    }
  }
  env.push_back("TMPDIR=" + box.dir().string());
  env.push_back("SLATE_HOST=headless");
  env.push_back("SLATE_TRACE=" + pipe);
  env.push_back("SLATE_KEYS=" + box.path("keys"));
  std::vector<char*> envp;
  for (std::string& text : env) envp.push_back(text.data());
  envp.push_back(nullptr);
  const std::string executable = std::string(SLATE_BIN_DIR) + "/menu1";
  const std::string errPath = box.path(name == "trace" ? "stderr.txt" : name + ".stderr");

  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || chdir(box.dir().c_str()) != 0) _exit(126);
    dup2(err, 2);
    alarm(test::kWallLimit_s);
    char program[] = "menu1";
    char* argv[] = {program, nullptr};
    execve(executable.c_str(), argv, envp.data());
    _exit(127);
  }
  return pid;
}

// Reads the trace pipe until the first screen has come through; false if
// the run never gets there (the poll's limit only guards a broken run).
bool waitForFirstScreen(int traceReader) {
  std::string seen;
  char buffer[4096];
  while (seen.find("screen t=") == std::string::npos) {
    pollfd ready{traceReader, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(test::kWallLimit_s) * 1000) <= 0) return false;
    const ssize_t got = read(traceReader, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

TEST(SignalRun, EndsByTheSignalAndLeavesNothingBehind) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    test::ProgramSandbox box;
    // Name letters the field drops once full: each still traces a screen.
    std::string keys;
    for (int i = 0; i < 20000; ++i) keys += "x ";
    box.writeKeys(keys);
    int traceReader = -1;
    int traceWriter = -1;
    const pid_t pid = startHeldRun(box, traceReader, traceWriter);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitForFirstScreen(traceReader)) << "signal " << signal;
    kill(pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(traceReader);
    close(traceWriter);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
        << "signal " << signal << ", status " << status << ": " << box.readFile("stderr.txt");
    for (const auto& entry : fs::directory_iterator(box.dir())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "keys" || name == "trace.pipe" || name == "stderr.txt")
          << "signal " << signal << " left " << name;
    }
  }
}

// The private folders in the sandbox (TMPDIR), by the PID their owner file names.
std::map<std::string, pid_t> privateFoldersByOwner(const test::ProgramSandbox& box) {
  std::map<std::string, pid_t> found;
  for (const auto& entry : fs::directory_iterator(box.dir())) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("slate-")) continue;
    const std::string owner = test::readTextFile(entry.path() / "owner");
    found[name] = owner.empty() ? -1 : std::stoi(owner);
  }
  return found;
}

// SIGKILL ends a run before it can remove anything: the next start removes
// the folder the killed run left, and leaves the one of a run still going.
TEST(SignalRun, TheNextStartRemovesTheFolderOfAKilledRun) {
  test::ProgramSandbox box;
  std::string keys;
  for (int i = 0; i < 20000; ++i) keys += "x ";
  box.writeKeys(keys);
  int readers[2] = {-1, -1};
  int writers[2] = {-1, -1};
  const pid_t killed = startHeldRun(box, readers[0], writers[0], "killed");
  const pid_t going = startHeldRun(box, readers[1], writers[1], "going");
  ASSERT_GT(killed, 0);
  ASSERT_GT(going, 0);
  ASSERT_TRUE(waitForFirstScreen(readers[0]));
  ASSERT_TRUE(waitForFirstScreen(readers[1]));
  kill(killed, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  auto folders = privateFoldersByOwner(box);
  ASSERT_EQ(folders.size(), 2u);

  box.writeKeys("");
  const auto next = box.run("menu1");
  EXPECT_EQ(next.exitStatus, 3) << next.stderrText;
  folders = privateFoldersByOwner(box);
  ASSERT_EQ(folders.size(), 1u) << "the killed run's folder is left";
  EXPECT_EQ(folders.begin()->second, going);

  kill(going, SIGTERM);
  ASSERT_EQ(waitpid(going, &status, 0), going);
  for (const int fd : {readers[0], readers[1], writers[0], writers[1]}) close(fd);
  EXPECT_TRUE(privateFoldersByOwner(box).empty());
}

}  // namespace
}  // namespace slate

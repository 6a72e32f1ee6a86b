// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the slate-scores executable with arguments and settings of its own,
// in a folder, and keeps what it wrote; with a ceiling, watches its memory.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdl/x_session.h"
#include "support/program_runner.h"

namespace slate::test {

struct ReportRun {
  int exitStatus = -1;  // -2: stopped for passing its memory ceiling
  std::string out;
  std::string err;
  long peak_kB = 0;  // the most memory it was seen to hold, when watched
};

// The peak resident size (VmHWM) of the process once it runs exe, or
// nothing before its exec (the fork's copy of this process) or after its end.
inline std::optional<long> peakOfRun_kB(pid_t pid, const std::string& exe) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::error_code error;
  if (std::filesystem::read_symlink(proc + "/exe", error) != exe) return std::nullopt;
  std::ifstream status(proc + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return std::nullopt;
}

// Waits for the run to end, up to limit_s, sampling its peak memory every
// millisecond; a run that passes ceiling_kB is stopped there and then, so a
// report that would take the machine's memory fails the test instead.
inline int watchMemory(pid_t pid, const std::string& exe, long ceiling_kB, double limit_s,
                       long& peak_kB) {
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  for (long waited_ms = 0; handle >= 0 && static_cast<double>(waited_ms) < limit_s * 1000;
       ++waited_ms) {
    pollfd ended{handle, POLLIN, 0};
    if (poll(&ended, 1, 1) > 0) break;
    peak_kB = std::max(peak_kB, peakOfRun_kB(pid, exe).value_or(0));
    if (peak_kB > ceiling_kB) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      close(handle);
      return -2;
    }
  }
  if (handle >= 0) close(handle);
  return waitForExit(pid, 0).value_or(-1);
}

// The environment is only what settings gives (and PATH), so the test's own
// SLATE_* and XDG_* settings never reach the report.
// With ceiling_kB, its memory is watched as watchMemory does.
inline ReportRun runReport(const std::filesystem::path& folder, std::vector<std::string> args,
                           std::map<std::string, std::string> settings = {}, long ceiling_kB = 0) {
  settings.emplace("PATH", "/usr/bin:/bin");
  settings.emplace("HOME", folder.string());
  settings.emplace("SLATE_DATE", "20 Dec 2026");
  const std::string outPath = (folder / ".report-out").string();
  const std::string errPath = (folder / ".report-err").string();
  std::filesystem::remove(errPath);
  const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) throw std::runtime_error("cannot make " + outPath);
  const std::string exe = std::filesystem::canonical(SLATE_BIN_DIR "/slate-scores").string();
  args.insert(args.begin(), exe);
  const pid_t pid = startProcess(args, settings, folder.string(), out, errPath);
  close(out);
  ReportRun run;
  // A report that never ends fails the test rather than holding it.
  run.exitStatus = ceiling_kB > 0 ? watchMemory(pid, exe, ceiling_kB, 60, run.peak_kB)
                                  : waitForExit(pid, 60).value_or(-1);
  if (run.exitStatus == -1) stopProcess(pid);
  run.out = readTextFile(outPath);
  run.err = readTextFile(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}

}  // namespace slate::test

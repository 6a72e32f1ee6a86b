// Runs the slate-scores executable with arguments and settings of its own,
// in a folder, and keeps what it wrote.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sdl/x_session.h"
#include "support/program_runner.h"

namespace slate::test {

struct ReportRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// The environment is only what settings gives (and PATH), so the test's own
// SLATE_* and XDG_* settings never reach the report.
inline ReportRun runReport(const std::filesystem::path& folder, std::vector<std::string> args,
                           std::map<std::string, std::string> settings = {}) {
  settings.emplace("PATH", "/usr/bin:/bin");
  settings.emplace("HOME", folder.string());
  settings.emplace("SLATE_DATE", "20 Dec 2026");
  const std::string outPath = (folder / ".report-out").string();
  const std::string errPath = (folder / ".report-err").string();
  std::filesystem::remove(errPath);
  const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) throw std::runtime_error("cannot make " + outPath);
  args.insert(args.begin(), SLATE_BIN_DIR "/slate-scores");
  const pid_t pid = startProcess(args, settings, folder.string(), out, errPath);
  close(out);
  ReportRun run;
  // A report that never ends fails the test rather than holding it.
  run.exitStatus = waitForExit(pid, 60).value_or(-1);
  if (run.exitStatus == -1) stopProcess(pid);
  run.out = readTextFile(outPath);
  run.err = readTextFile(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}

}  // namespace slate::test

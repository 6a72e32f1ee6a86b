// Runs the slate-scores executable with arguments and settings of its own,
// in a folder, and keeps what it wrote.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace slate::test {

struct ReportRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The environment is only what settings gives (and PATH), so the test's own
// SLATE_* and XDG_* settings never reach the report.
inline ReportRun runReport(const std::filesystem::path& folder, std::vector<std::string> args,
                           std::map<std::string, std::string> settings = {}) {
  settings.emplace("PATH", "/usr/bin:/bin");
  settings.emplace("HOME", folder.string());
  settings.emplace("SLATE_DATE", "20 Dec 2026");
  const std::string outPath = (folder / ".report-out").string();
  const std::string errPath = (folder / ".report-err").string();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(120);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<std::string> environment;
    for (const auto& [name, value] : settings) environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = SLATE_BIN_DIR "/slate-scores";
    std::vector<char*> argv{program.data()};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ReportRun run;
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = fileText(outPath);
  run.err = fileText(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}

}  // namespace slate::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-program tests: run a real executable from SLATE_BIN_DIR on the
// headless host in a fresh folder, and read back what it did.
//
//   slate::test::ProgramSandbox box;             // a fresh folder, removed afterwards
//   box.writeKeys("1 wait:2 enter esc");         // the key script (SLATE_KEYS)
//   auto run = box.run("factpage", {{"SLATE_SEED", "7"}});
//   EXPECT_EQ(run.exitStatus, 0);
//   auto trace = slate::test::parseTrace(run.traceText);
//   EXPECT_EQ(trace.back().kind, "end");
//
// Each run gets: its working folder = the sandbox folder; TMPDIR = the
// sandbox folder (so a private state folder made by the runner is visible and
// checked by tests); SLATE_HOST=headless; SLATE_TRACE=<sandbox>/trace.txt;
// SLATE_KEYS=<sandbox>/keys when writeKeys was called. Every other SLATE_*
// variable of the test's own environment is removed. Variables passed to
// run() are added on top; a value of std::nullopt removes a default (for
// instance {"SLATE_TRACE", std::nullopt}). The trace file is appended to
// across runs of one sandbox, as chains append to it; clearTrace() empties it.
//
// Printer output: pass {"SLATE_PRINTER", "file:" + box.path("printer.txt")}
// and read it with box.readFile("printer.txt"). Files a program makes in its
// working folder (the score file) are in box.dir() too.
//
// A program that spins is stopped by a CPU-time limit, one that blocks by a
// wall-clock alarm far beyond any real run (no test sleeps on it); its
// exitStatus is then 128 + the signal number.
//
// runInProcess takes the same arguments and gives the same results without
// an exec: the programs run in the test's own process on the in-process
// headless host, with the block in memory across chains. Use it wherever the
// exec itself is not what the test is about.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/registry/registry.h"
#include "programs/in_process.h"

extern char** environ;

namespace slate::test {

inline constexpr unsigned kWallLimit_s = 100;

struct ProgramRun {
  int exitStatus = -1;     // the exit status, or 128 + signal
  std::string stdoutText;  // everything the run (and programs it chained to) wrote
  std::string stderrText;
  std::string traceText;  // the whole trace file after the run
};

// One trace record: a "screen" record carries the 25 text rows (trailing
// blanks removed, as the trace writes them); "music" carries the string
// without its quotes in argument; "chain" the program name; "beep", "bell",
// "end" nothing more; "notice" the text the host told the user outside the
// screen (where a printout went, a failure that ended the program).
struct TraceRecord {
  std::string kind;
  std::string time;  // the t= text exactly, e.g. "36001.5"
  double t_s = 0;
  std::string argument;
  std::vector<std::string> rows;

  // The screen rows joined with line ends, for EXPECT_THAT(..., HasSubstr(...)).
  std::string screenText() const {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
  }
};

// Parses a trace; throws std::runtime_error on a line it does not know.
inline std::vector<TraceRecord> parseTrace(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  std::vector<TraceRecord> records;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t space = line.find(' ');
    if (space == std::string::npos || line.compare(space + 1, 2, "t=") != 0) {
      throw std::runtime_error("not a trace line: '" + line + "'");
    }
    TraceRecord record;
    record.kind = line.substr(0, space);
    const std::size_t timeStart = space + 3;
    const std::size_t timeEnd = line.find(' ', timeStart);
    record.time = line.substr(
        timeStart, timeEnd == std::string::npos ? std::string::npos : timeEnd - timeStart);
    record.t_s = std::stod(record.time);
    if (timeEnd != std::string::npos) record.argument = line.substr(timeEnd + 1);
    if (record.kind == "music" && record.argument.size() >= 2 && record.argument.front() == '"' &&
        record.argument.back() == '"') {
      record.argument = record.argument.substr(1, record.argument.size() - 2);
    }
    if (record.kind == "screen") {
      for (int row = 0; row < 25; ++row) {
        if (++i >= lines.size()) throw std::runtime_error("trace screen cut short");
        record.rows.push_back(lines[i]);
      }
    }
    records.push_back(std::move(record));
  }
  return records;
}

// The records of one kind ("screen", "music", ...), in order.
inline std::vector<TraceRecord> recordsOfKind(const std::vector<TraceRecord>& records,
                                              std::string_view kind) {
  std::vector<TraceRecord> found;
  for (const TraceRecord& record : records) {
    if (record.kind == kind) found.push_back(record);
  }
  return found;
}

inline std::string readTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProgramSandbox {
 public:
  ProgramSandbox() {
    std::string name = (std::filesystem::temp_directory_path() / "slate-run-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a sandbox folder");
    dir_ = name;
  }
  ~ProgramSandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ProgramSandbox(const ProgramSandbox&) = delete;
  ProgramSandbox& operator=(const ProgramSandbox&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  void writeFile(const std::string& name, std::string_view text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string readFile(const std::string& name) const { return readTextFile(dir_ / name); }

  // The key script of the next runs (rewritten by every chain).
  void writeKeys(std::string_view script) {
    writeFile("keys", script);
    keysWritten_ = true;
  }
  void clearTrace() const { writeFile("trace.txt", ""); }

  using Variables = std::map<std::string, std::optional<std::string>>;

  // Runs SLATE_BIN_DIR/program and waits for it (and whatever it chains to).
  ProgramRun run(const std::string& program, const Variables& variables = {}) const {
    std::map<std::string, std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      const std::size_t equals = text.find('=');
      if (equals == std::string::npos || text.starts_with("SLATE_")) continue;
      env[text.substr(0, equals)] = text.substr(equals + 1);
    }
    env["TMPDIR"] = dir_.string();
    for (const auto& [name, value] : runSettings(variables)) env[name] = value;
    for (const auto& [name, value] : variables) {
      if (!value) env.erase(name);
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& text : envText) envp.push_back(text.data());
    envp.push_back(nullptr);

    const std::string executable = std::string(SLATE_BIN_DIR) + "/" + program;
    const std::string outPath = path(".stdout");
    const std::string errPath = path(".stderr");
    std::string argv0 = program;
    char* argv[] = {argv0.data(), nullptr};

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid == 0) {
      // Only async-signal-safe calls between fork and exec.
      const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || err < 0 || chdir(dir_.c_str()) != 0) _exit(126);
      dup2(out, 1);
      dup2(err, 2);
      const rlimit cpu{60, 60};
      setrlimit(RLIMIT_CPU, &cpu);
      // A run blocked without spinning (on a pipe, say) is stopped too; the
      // alarm outlives exec and chains.
      alarm(kWallLimit_s);
      execve(executable.c_str(), argv, envp.data());
      _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    ProgramRun result;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.stdoutText = readTextFile(outPath);
    result.stderrText = readTextFile(errPath);
    result.traceText = readTextFile(path("trace.txt"));
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
  }

  // The same run in this process.
  ProgramRun runInProcess(const std::string& program, const Variables& variables = {}) const {
    const ProgramEntry* entry = findProgram(program);
    if (entry == nullptr) throw std::runtime_error(program + " is not one of slate's programs");
    const std::map<std::string, std::string> settings = runSettings(variables);
    const SettingLookup lookup = [&settings](const char* name) {
      const auto found = settings.find(name);
      return found == settings.end() ? std::string() : found->second;
    };

    // The working folder and the standard streams are the run's while it runs.
    const std::filesystem::path before = std::filesystem::current_path();
    std::fflush(nullptr);
    const int savedOut = dup(1);
    const int savedErr = dup(2);
    const int out = open(path(".stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(path(".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (savedOut < 0 || savedErr < 0 || out < 0 || err < 0) {
      throw std::runtime_error("cannot redirect the standard streams");
    }
    dup2(out, 1);
    dup2(err, 2);
    close(out);
    close(err);
    std::filesystem::current_path(dir_);
    ProgramRun result;
    result.exitStatus = slate::runInProcess(entry->id, lookup);
    std::fflush(nullptr);
    std::filesystem::current_path(before);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);

    result.stdoutText = readTextFile(path(".stdout"));
    result.stderrText = readTextFile(path(".stderr"));
    result.traceText = readTextFile(path("trace.txt"));
    std::filesystem::remove(path(".stdout"));
    std::filesystem::remove(path(".stderr"));
    return result;
  }

 private:
  // The SLATE_* settings of a run: the sandbox's defaults, then variables.
  std::map<std::string, std::string> runSettings(const Variables& variables) const {
    std::map<std::string, std::string> settings;
    settings["SLATE_HOST"] = "headless";
    settings["SLATE_TRACE"] = path("trace.txt");
    if (keysWritten_) settings["SLATE_KEYS"] = path("keys");
    for (const auto& [name, value] : variables) {
      if (value) {
        settings[name] = *value;
      } else {
        settings.erase(name);
      }
    }
    return settings;
  }

  std::filesystem::path dir_;
  bool keysWritten_ = false;
};

}  // namespace slate::test

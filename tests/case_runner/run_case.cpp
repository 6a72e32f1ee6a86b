// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one golden case folder and compares what the run left with the
// folder's expected files; with --rebaseline, rewrites them instead.
//
//   case_runner [--rebaseline] tests/cases/NAME
//
// Exit status 0 when everything matched (or was rewritten), 1 otherwise,
// with one paragraph for each difference on standard error.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_runner/case_file.h"
#include "case_runner/comparison.h"
#include "support/program_runner.h"

namespace fs = std::filesystem;

namespace slate::cases {
namespace {

// Binary mode keeps carriage returns and control bytes as the run produced them; a text mode could
// change them on some platforms.
void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file the run may not have made reads as empty.
std::string readIfThere(const fs::path& path) {
  return fs::exists(path) ? test::readTextFile(path) : std::string();
}

// The differences decide the exit status; the rewritten paths are only listed. A rebaseline can
// fill both, when some files were rewritten and others could not be.
struct Outcome {
  std::vector<std::string> differences;
  std::vector<std::string> rewritten;
};

// The comparison is passed in because a text and a score file need different messages. On a
// rebaseline the file is written even when its bytes are unchanged, but it is reported only if
// they changed.
void checkBytes(const fs::path& expected, const fs::path& actual, bool rebaseline,
                std::string (*difference)(std::string_view, std::string_view), Outcome& outcome) {
  const std::string got = readIfThere(actual);
  if (rebaseline) {
    if (test::readTextFile(expected) != got) outcome.rewritten.push_back(expected.string());
    writeFile(expected, got);
    return;
  }
  const std::string message = difference(test::readTextFile(expected), got);
  if (!message.empty())
    outcome.differences.push_back(expected.filename().string() + ": " + message);
}

// The pictures in the case's folder choose what is checked: a snapshot that the run took but the
// folder lacks is ignored, except when a rebaseline finds no .png there.
void checkSnapshots(const fs::path& expectedDir, const fs::path& actualDir, bool rebaseline,
                    Outcome& outcome) {
  std::vector<fs::path> expected;
  for (const auto& entry : fs::directory_iterator(expectedDir)) {
    if (entry.path().extension() == ".png") expected.push_back(entry.path());
  }
  // An empty folder asks for every snapshot the run takes.
  if (rebaseline && expected.empty() && fs::exists(actualDir)) {
    for (const auto& entry : fs::directory_iterator(actualDir)) {
      expected.push_back(expectedDir / entry.path().filename());
    }
  }
  // directory_iterator gives no fixed order; sorting keeps the report the same from one run to the
  // next.
  std::sort(expected.begin(), expected.end());
  for (const fs::path& want : expected) {
    const fs::path got = actualDir / want.filename();
    const std::string name = "snapshots/" + want.filename().string();
    if (rebaseline) {
      // A snapshot the run no longer takes is reported and its old file left alone, while the
      // remaining ones are still rewritten.
      if (!fs::exists(got)) {
        outcome.differences.push_back(name + ": the run took no such snapshot");
        continue;
      }
      if (!fs::exists(want) || test::readTextFile(want) != test::readTextFile(got)) {
        outcome.rewritten.push_back(want.string());
      }
      fs::copy_file(got, want, fs::copy_options::overwrite_existing);
      continue;
    }
    const std::string message = pixelDifference(want.string(), got.string());
    if (!message.empty()) outcome.differences.push_back(name + ": " + message);
  }
}

int runCase(const fs::path& folder, bool rebaseline) {
  const std::string name = folder.filename().string();
  if (!isCaseName(name)) {
    throw std::runtime_error(folder.string() +
                             ": a case name is lower case letters, digits and '_'");
  }
  const CaseSettings settings = readCaseFile((folder / "case").string());
  if (!fs::exists(folder / "keys")) throw std::runtime_error(folder.string() + ": no keys file");

  test::ProgramSandbox box;
  box.writeKeys(test::readTextFile(folder / "keys"));
  for (const char* kept : {"Scores.DAT", "History.tsv"}) {
    const fs::path before = folder / (std::string(kept) + ".before");
    if (fs::exists(before)) box.writeFile(kept, test::readTextFile(before));
  }
  std::map<std::string, std::optional<std::string>> variables(settings.environment.begin(),
                                                              settings.environment.end());
  if (settings.printerFile) variables["SLATE_PRINTER"] = "file:" + box.path("printer.prn");
  const bool snapshots = fs::is_directory(folder / "snapshots");
  if (snapshots) variables["SLATE_SNAPSHOTS"] = box.path("snapshots");

  const test::ProgramRun run = box.runInProcess(settings.program, variables);

  Outcome outcome;
  if (run.exitStatus != settings.status) {
    outcome.differences.push_back("exit status " + std::to_string(run.exitStatus) + ", expected " +
                                  std::to_string(settings.status));
  }
  // The trace is always rewritten on a rebaseline, and compared when kept.
  if (rebaseline && !fs::exists(folder / "trace")) writeFile(folder / "trace", "");
  if (fs::exists(folder / "trace")) {
    checkBytes(folder / "trace", box.path("trace.txt"), rebaseline, textDifference, outcome);
  }
  if (fs::exists(folder / "printer.prn")) {
    checkBytes(folder / "printer.prn", box.path("printer.prn"), rebaseline, textDifference,
               outcome);
  }
  if (fs::exists(folder / "Scores.DAT")) {
    checkBytes(folder / "Scores.DAT", box.path("Scores.DAT"), rebaseline, recordDifference,
               outcome);
  }
  if (fs::exists(folder / "History.tsv")) {
    checkBytes(folder / "History.tsv", box.path("History.tsv"), rebaseline, textDifference,
               outcome);
  }
  if (snapshots) checkSnapshots(folder / "snapshots", box.path("snapshots"), rebaseline, outcome);

  for (const std::string& path : outcome.rewritten) std::printf("rewrote %s\n", path.c_str());
  if (outcome.differences.empty()) return 0;
  std::fprintf(stderr, "cases/%s:\n", name.c_str());
  for (const std::string& difference : outcome.differences) {
    std::fprintf(stderr, "%s\n", difference.c_str());
  }
  if (!run.stderrText.empty()) {
    std::fprintf(stderr, "standard error of the run:\n%s", run.stderrText.c_str());
  }
  return 1;
}

}  // namespace
}  // namespace slate::cases

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // The flag counts only as the first argument. Anywhere else it is one argument too many and
  // leads to the usage message.
  const bool rebaseline = !arguments.empty() && arguments.front() == "--rebaseline";
  if (rebaseline) arguments.erase(arguments.begin());
  if (arguments.size() != 1) {
    std::fprintf(stderr, "usage: case_runner [--rebaseline] CASE_FOLDER\n");
    return 2;
  }
  try {
    // The case's name is the last part of the path, so the path is made absolute and normal first:
    // "." becomes the current folder's name, and a slash after an existing folder is dropped.
    return slate::cases::runCase(fs::weakly_canonical(fs::absolute(arguments[0])), rebaseline);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}

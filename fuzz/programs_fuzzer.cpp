// SPDX-License-Identifier: GPL-3.0-or-later
// Whole programs in this process, driven by fuzzed key scripts, sometimes
// under a file-size limit. Whatever the keys do and wherever the limit cuts,
// what a run leaves is whole: the raw printer file holds whole jobs, every
// PDF is complete and no temporary job file stays, Scores.DAT holds whole
// records, and the block reads back as the run left it; a block that
// cannot be written under the limit leaves the old one.
//
// The input: a byte for the program, one for the printer and the limit,
// one for the seed, then one key a byte (from a table of the keys the
// programs answer).
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "common/drill/score_file.h"
#include "common/platform/errors.h"
#include "common/state/shared_state.h"
#include "common/state/state_file.h"
#include "common/system/signal_cleanup.h"
#include "common/system/whole_file.h"
#include "fuzz/fuzz_check.h"
#include "programs/in_process.h"

namespace {

namespace fs = std::filesystem;

// fuzz/make_program_seeds reads this table (and kPrograms' order) to turn
// real sessions into seeds; run it again when either changes. scripts/fuzz
// lets an input hold kMostKeys keys.
constexpr const char* kKeys[] = {
    "0",    "1",    "2",     "3",   "4",  "5",      "6",       "7",        "8",   "9",    "a",
    "n",    "y",    "b",     "x",   "-",  "enter",  "enter",   "space",    "esc", "bs",   "up",
    "down", "left", "right", "tab", "f1", "wait:1", "wait:30", "wait:200", "del", "home",
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];
constexpr std::size_t kMostKeys = 3000;
constexpr slate::ProgramId kPrograms[] = {slate::ProgramId::Menu1, slate::ProgramId::Borrower,
                                          slate::ProgramId::Quizzer, slate::ProgramId::Gridpage,
                                          slate::ProgramId::Factpage};
// No limit, or one that cuts a job, a record, a PDF or a block.
constexpr rlim_t kLimits[] = {RLIM_INFINITY, 0, 60, 700, 2500, 9000};

constexpr std::size_t kMostFileBytes = 64 * 1024 * 1024;

std::string readFile(const fs::path& path) {
  std::string bytes;
  std::string problem;
  FUZZ_CHECK(slate::readWholeFile(path.string(), kMostFileBytes, bytes, problem));
  return bytes;
}

// A fresh folder for one run, removed after it.
struct RunFolder {
  RunFolder() {
    std::string name = (fs::temp_directory_path() / "slate-fuzz-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(name.data()) != nullptr);
    path = name;
  }
  ~RunFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

// This process's file-size limit while it lives, with the write signals
// ignored as the executables ignore them (libFuzzer's own SIGXFSZ handler
// is put back after).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    sigaction(SIGXFSZ, nullptr, &savedXfsz_);
    sigaction(SIGPIPE, nullptr, &savedPipe_);
    slate::ignoreWriteSignals();
    getrlimit(RLIMIT_FSIZE, &saved_);
    const rlimit lowered{std::min(bytes, saved_.rlim_max), saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    sigaction(SIGXFSZ, &savedXfsz_, nullptr);
    sigaction(SIGPIPE, &savedPipe_, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  struct sigaction savedXfsz_ {};
  struct sigaction savedPipe_ {};
};

// The run's standard output and error go nowhere while it lives.
class Quiet {
 public:
  Quiet() : out_(dup(1)), err_(dup(2)) {
    std::fflush(nullptr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(null, 1);
    dup2(null, 2);
    close(null);
  }
  ~Quiet() {
    std::fflush(nullptr);
    dup2(out_, 1);
    dup2(err_, 2);
    close(out_);
    close(err_);
  }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  int out_;
  int err_;
};

// Every page a program prints ends with a form feed and a line end, and a
// job ends with its last page: a file of whole jobs ends so too.
void checkRawPrinterFile(const fs::path& path) {
  if (!fs::exists(path)) return;
  const std::string bytes = readFile(path);
  FUZZ_CHECK(bytes.empty() || bytes.ends_with("\f\r\n"));
}

void checkPdfFolder(const fs::path& folder) {
  if (!fs::exists(folder)) return;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    FUZZ_CHECK(!name.starts_with(".job-"));
    const std::string bytes = readFile(entry.path());
    FUZZ_CHECK(bytes.starts_with("%PDF-") && bytes.ends_with("%%EOF\n"));
  }
}

void checkScoreFile(const fs::path& path) {
  if (!fs::exists(path)) return;
  const std::string bytes = readFile(path);
  FUZZ_CHECK(bytes.size() % slate::kScoreRecordLength == 0);
  for (std::size_t at = 0; at < bytes.size(); at += slate::kScoreRecordLength) {
    const std::string_view counts = std::string_view(bytes).substr(
        at + slate::kScoreTagLength + slate::kScoreNameLength, slate::kScoreCountsLength);
    for (const char c : counts) FUZZ_CHECK(c >= '0' && c <= '9');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const slate::ProgramId program = kPrograms[data[0] % 5];
  const bool rawPrinter = (data[1] & 1) == 0;
  const rlim_t limit = kLimits[(data[1] >> 1) % 6];
  const std::string seed = std::to_string(data[2]);
  std::string script;
  for (std::size_t i = 3; i < size && i < 3 + kMostKeys; ++i) {
    script += kKeys[data[i] % kKeyCount];
    script += ' ';
  }

  const RunFolder folder;
  const fs::path& dir = folder.path;
  std::ofstream(dir / "keys") << script;
  // A pupil signed in, so that a drill started on its own stores scores.
  auto before = std::make_unique<slate::SharedState>();
  slate::fillMenuDefaults(*before);
  if (program != slate::ProgramId::Menu1) {
    before->pupilName[1] = "Ann";
    before->pupilTag[1] = "4B";
  }
  const std::string oldBlock = slate::encodeState(*before);
  std::ofstream(dir / "block", std::ios::binary) << oldBlock;

  const std::map<std::string, std::string> settings = {
      {"SLATE_KEYS", (dir / "keys").string()},
      {"SLATE_SEED", seed},
      {"SLATE_DATE", "20 Dec 2026"},
      {"SLATE_STATE", (dir / "block").string()},
      {"SLATE_SCORES_DIR", dir.string()},
      {"SLATE_PRINTER",
       rawPrinter ? "file:" + (dir / "printer.raw").string() : "pdf:" + (dir / "sheets").string()},
      {"HOME", (dir / "home").string()},
      {"XDG_DOCUMENTS_DIR", (dir / "documents").string()},
      {"XDG_CONFIG_HOME", (dir / "config").string()},
      {"CUPS_SERVER", (dir / "no-scheduler.sock").string()},
  };
  const slate::SettingLookup lookup = [&settings](const char* name) {
    const auto found = settings.find(name);
    return found == settings.end() ? std::string() : found->second;
  };

  auto after = std::make_unique<slate::SharedState>();
  {
    const FileSizeLimit sizeLimit(limit);
    const Quiet quiet;
    slate::runInProcess(program, lookup, *after);
    // The block as a chain would write it: whole, or the old one stays.
    try {
      slate::replaceWholeFile((dir / "block").string(), slate::encodeState(*after), 0600,
                              "shared state block");
    } catch (const slate::PlatformError&) {
      FUZZ_CHECK(readFile(dir / "block") == oldBlock);
    }
  }

  checkRawPrinterFile(dir / "printer.raw");
  checkPdfFolder(dir / "sheets");
  checkPdfFolder(dir / "documents/slate");
  checkScoreFile(dir / slate::kScoreFileName);
  const std::string block = slate::encodeState(*after);
  const std::string written = readFile(dir / "block");
  FUZZ_CHECK(written == block || written == oldBlock);
  auto again = std::make_unique<slate::SharedState>();
  std::string problem;
  FUZZ_CHECK(slate::decodeState(block, *again, problem));
  FUZZ_CHECK(slate::encodeState(*again) == block);
  return 0;
}

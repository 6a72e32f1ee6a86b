// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the system refuses by a signal unless the program says otherwise: a
// file-size limit (SIGXFSZ) and a pipe whose reader has gone (SIGPIPE). The
// real executables run with the signals as the test itself has them, so each
// program must turn them into ordinary write failures: the score record and
// the printer job whole or not at all, the worksheet saved as a PDF, the
// reason said, and nothing left behind.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "common/drill/score_file.h"
#include "common/state/shared_state.h"
#include "common/state/state_file.h"
#include "support/file_size_limit.h"
#include "support/program_runner.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using Variables = test::ProgramSandbox::Variables;

constexpr std::size_t kPrinterFileBefore_bytes = 64 * 1024;
// Room for a few bytes of the next job or record, never a whole one.
constexpr rlim_t kRoomLeft_bytes = 10;

// A FIFO that is full, so that a writer waits, and whose reader goes away
// as soon as a run opens it: the run's first write then finds nobody
// reading, as with `head` having read enough.
class PipeWhoseReaderGoes {
 public:
  explicit PipeWhoseReaderGoes(const std::string& path) {
    if (mkfifo(path.c_str(), 0600) != 0) return;
    reader_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer_ = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    fcntl(writer_, F_SETPIPE_SZ, 4096);
    const std::string filler(4096, '.');
    while (write(writer_, filler.data(), filler.size()) > 0) {
    }
    watch_ = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch_, path.c_str(), IN_OPEN);
    stop_ = eventfd(0, EFD_CLOEXEC);
    ready_ = reader_ >= 0 && writer_ >= 0 && watch_ >= 0 && stop_ >= 0;
    waiter_ = std::thread([this] {
      pollfd events[] = {{watch_, POLLIN, 0}, {stop_, POLLIN, 0}};
      while (poll(events, 2, -1) < 0 && errno == EINTR) {
      }
      opened_ = (events[0].revents & POLLIN) != 0;
      close(reader_);
      close(writer_);
    });
  }
  ~PipeWhoseReaderGoes() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t ignored = write(stop_, &one, sizeof one);
    if (waiter_.joinable()) waiter_.join();
    close(watch_);
    close(stop_);
  }
  PipeWhoseReaderGoes(const PipeWhoseReaderGoes&) = delete;
  PipeWhoseReaderGoes& operator=(const PipeWhoseReaderGoes&) = delete;

  bool ready() const { return ready_; }
  // Whether a run opened it (after the run, so after the waiter is done).
  bool opened() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t ignored = write(stop_, &one, sizeof one);
    if (waiter_.joinable()) waiter_.join();
    return opened_;
  }

 private:
  int reader_ = -1;
  int writer_ = -1;
  int watch_ = -1;
  int stop_ = -1;
  bool ready_ = false;
  bool opened_ = false;
  std::thread waiter_;
};

int privateFolders(const test::ProgramSandbox& box) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(box.dir())) {
    count += entry.path().filename().string().starts_with("slate-");
  }
  return count;
}

std::vector<fs::path> pdfsIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

class RefusedWrites : public testing::Test {
 protected:
  // factpage's addition sheet, printed to SLATE_PRINTER, from a run that
  // keeps its block in a private folder.
  test::ProgramRun printAdditionSheet(const std::string& printer, Variables extra = {}) {
    box_.writeKeys("space 1 space");
    Variables variables = {{"SLATE_SEED", "5"},
                           {"SLATE_DATE", "20 Dec 2026"},
                           {"SLATE_PRINTER", "file:" + printer},
                           {"HOME", box_.path("home")},
                           {"XDG_DOCUMENTS_DIR", box_.path("documents")},
                           {"XDG_CONFIG_HOME", box_.path("config")}};
    for (auto& [name, value] : extra) variables[name] = value;
    return box_.run("factpage", variables);
  }

  void expectTheSheetSavedAsAPdf(const test::ProgramRun& run, const std::string& reason) {
    EXPECT_EQ(run.exitStatus, 3) << "the program goes on: " << run.stderrText;
    const std::vector<fs::path> pdfs = pdfsIn(box_.dir() / "documents/slate");
    ASSERT_EQ(pdfs.size(), 1u) << run.stderrText;
    EXPECT_EQ(run.stdoutText,
              "Not printed: " + reason + ". Saved the printout as " + pdfs[0].string() + "\n");
    EXPECT_EQ(privateFolders(box_), 0);
  }

  test::ProgramSandbox box_;
};

TEST_F(RefusedWrites, AFileSizeLimitCutsThePrinterJobBackAndSavesThePdf) {
  const std::string before(kPrinterFileBefore_bytes, 'x');
  box_.writeFile("printer.raw", before);
  test::ProgramRun run;
  {
    const test::FileSizeLimit limit(kPrinterFileBefore_bytes + kRoomLeft_bytes);
    run = printAdditionSheet(box_.path("printer.raw"));
  }
  expectTheSheetSavedAsAPdf(
      run, "cannot write printer file " + box_.path("printer.raw") + ": File too large");
  // Compared by size first: the bytes would fill the log.
  const std::string after = box_.readFile("printer.raw");
  EXPECT_EQ(after.size(), before.size());
  EXPECT_TRUE(after == before);
}

TEST_F(RefusedWrites, AFileSizeLimitLeavesTheScoreFileWithWholeRecordsOnly) {
  // Records of other pupils, then the limit: Ann's new record cannot be whole.
  std::string records;
  for (int i = 0; i < 200; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "P%03d", i);
    records += scoreRecord("4B", name, std::string(kScoreCountsLength, '0'));
  }
  box_.writeFile("Scores.DAT", records);
  auto state = std::make_unique<SharedState>();
  fillMenuDefaults(*state);
  state->pupilName[1] = "Ann";
  state->pupilTag[1] = "4B";
  box_.writeFile("block", encodeState(*state));
  // quizzer's option 4: three problems, then the results are stored.
  box_.writeKeys("4 3 enter 1 2 3");
  test::ProgramRun run;
  {
    const test::FileSizeLimit limit(records.size() + kRoomLeft_bytes);
    run = box_.run(
        "quizzer",
        {{"SLATE_SEED", "7"}, {"SLATE_STATE", box_.path("block")}, {"SLATE_TRACE", std::nullopt}});
  }
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.stderrText,
            "quizzer: cannot write record 201 of score file Scores.DAT: File too large\n");
  const std::string after = box_.readFile("Scores.DAT");
  EXPECT_EQ(after.size(), records.size());
  EXPECT_TRUE(after == records);
}

TEST_F(RefusedWrites, APrinterPipeWhoseReaderHasGoneSavesThePdf) {
  PipeWhoseReaderGoes pipe(box_.path("printer.pipe"));
  ASSERT_TRUE(pipe.ready());
  const auto run = printAdditionSheet(box_.path("printer.pipe"));
  ASSERT_TRUE(pipe.opened()) << run.stderrText;
  expectTheSheetSavedAsAPdf(run, "cannot write printer file " + box_.path("printer.pipe") +
                                     ": nothing reads the pipe any more (Broken pipe)");
}

TEST_F(RefusedWrites, ATracePipeWhoseReaderHasGoneEndsTheRunWithOneClearLine) {
  PipeWhoseReaderGoes pipe(box_.path("trace.pipe"));
  ASSERT_TRUE(pipe.ready());
  box_.writeKeys("a n n enter");
  const auto run = box_.run("menu1", {{"SLATE_TRACE", box_.path("trace.pipe")}});
  ASSERT_TRUE(pipe.opened()) << run.stderrText;
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.stderrText, "menu1: cannot write trace file " + box_.path("trace.pipe") +
                                ": nothing reads the pipe any more (Broken pipe)\n");
  EXPECT_EQ(privateFolders(box_), 0);
}

}  // namespace
}  // namespace slate

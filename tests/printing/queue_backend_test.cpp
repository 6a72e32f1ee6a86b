// SPDX-License-Identifier: GPL-3.0-or-later
// Jobs handed to print queues, and what becomes of a job no queue takes: a
// scheduler of the test's own with a queue that captures what it receives,
// and a scheduler that is not there at all.
#include "common/printing/queue_backend.h"

#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/platform/printer.h"
#include "common/printing/printing_module.h"
#include "support/pdf_tools.h"
#include "support/print_scheduler.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

// Gives the fallback file its name: 10:15:30 on this day becomes 2026-12-20-101530.
constexpr LocalTime kPrinted{2026, 12, 20, 10, 15, 30};

// Points libcups (in this process) at a scheduler socket for one test.
class CupsServer {
 public:
  explicit CupsServer(const std::string& socket) {
    ::setenv("CUPS_SERVER", socket.c_str(), 1);
    // Set here as well as in the environment, because libcups keeps a server name it has already
    // looked up and would miss a later change of the variable.
    cupsSetServer(socket.c_str());
  }
  // Puts libcups back on its default, so the next test does not inherit this socket. The variable
  // is removed, not set back to an earlier value.
  ~CupsServer() {
    cupsSetServer(nullptr);
    ::unsetenv("CUPS_SERVER");
  }
};

class QueueBackendTest : public testing::Test {
 protected:
  // The say function holds a pointer to the fixture, so a backend made from this setup must not
  // outlive the test.
  PrintSetup setup() {
    PrintSetup setup;
    setup.program = "factpage";
    setup.documentsFolder = (scratch_.path() / "Documents").string();
    setup.now = [] { return kPrinted; };
    setup.say = [this](const std::string& text) { said_.push_back(text); };
    return setup;
  }
  // Two pages, as the facts sheets are: the worksheet and its answers.
  void printTwoPages(const std::string& setting) {
    // Each call makes its own Printer and so its own job, which is why the tests expect one
    // message for each call.
    Printer printer([this, setting] { return makePrinterBackend(setting, setup()); });
    // The literal is split because a hex escape takes in every hex digit that follows: joined up,
    // it would be read as \x0eADD.
    printer.printLine(
        "\x0e"
        "ADDITION FACTS WORKSHEET");
    printer.printLine("\x0c");
    printer.printLine("ADDITION FACTS ANSWERS");
    // This closes the second page and must not open a third; the tests count exactly two.
    printer.printLine("\x0c");
    printer.endJob();
  }
  // The name has no number after the time, so it holds only while no earlier file has taken it.
  fs::path fallbackFile() const {
    return scratch_.path() / "Documents/slate/factpage-2026-12-20-101530.pdf";
  }

  test::ScratchFolder scratch_;
  std::vector<std::string> said_;
};

TEST_F(QueueBackendTest, WithNoSchedulerTheJobIsSavedInTheDocumentsFolderAndSaidWhy) {
  const CupsServer none((scratch_.path() / "no-scheduler.sock").string());
  // The default queue, by an empty setting or a bare "queue", and a named one must all give the
  // same reason when no scheduler answers.
  for (const char* setting : {"", "queue", "queue:Office"}) {
    said_.clear();
    printTwoPages(setting);
    ASSERT_EQ(said_.size(), 1u) << setting;
    EXPECT_THAT(said_[0], StartsWith("Not printed: ")) << setting;
    EXPECT_THAT(said_[0], HasSubstr("does not answer")) << setting;
    EXPECT_THAT(said_[0], HasSubstr("Saved the printout as " + fallbackFile().string()));
    ASSERT_TRUE(fs::exists(fallbackFile())) << said_[0];
    EXPECT_EQ(test::pdfPageCount(fallbackFile()), 2);
    // The clock stands still, so the next pass wants the same name; a file left here would also
    // satisfy that pass's exists check.
    fs::remove(fallbackFile());
  }
}

class RealSchedulerTest : public QueueBackendTest {
 protected:
  void SetUp() override {
    if (const std::string why = test::PrintScheduler::cannotRun(); !why.empty()) {
      GTEST_SKIP() << why;
    }
    scheduler_.emplace(scratch_.path());
    // Needs the scheduler's socket, so it comes second. From here on, libcups in this process
    // talks to the test's scheduler.
    server_.emplace(scheduler_->socket());
    ASSERT_TRUE(scheduler_->addCaptureQueue("Office", received_))
        << "see " << scheduler_->errorLog();
  }

  fs::path received_ = scratch_.path() / "received";
  std::optional<test::PrintScheduler> scheduler_;
  // Declared last and so destroyed first: libcups is turned away from the socket before the
  // scheduler goes, and the base class's scratch folder goes after both.
  std::optional<CupsServer> server_;
};

TEST_F(RealSchedulerTest, ANamedQueueGetsTheJobAsOnePdfAndTheJobIsSaid) {
  printTwoPages("queue:Office");
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_THAT(said_[0], testing::MatchesRegex("Sent the printout to print queue Office as job "
                                              "[0-9]+"));
  const auto job = scheduler_->awaitJob(received_);
  ASSERT_TRUE(job) << "nothing arrived; see " << scheduler_->errorLog();
  EXPECT_EQ(test::pdfPageCount(*job), 2);
  EXPECT_THAT(test::pdfPageText(*job, 2), HasSubstr("ADDITION FACTS ANSWERS"));
  // No Documents folder means that no fallback PDF was written beside the queued job.
  EXPECT_FALSE(fs::exists(scratch_.path() / "Documents"));
}

TEST_F(RealSchedulerTest, TheDefaultQueueIsUsedWhenThereIsOne) {
  printTwoPages("");
  // The scheduler answers but has no default yet, so the reason differs from the one for a missing
  // scheduler. Once a default is set, the same empty setting reaches Office.
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_EQ(said_[0], "Not printed: no default print queue is set up. Saved the printout as " +
                          fallbackFile().string());
  ASSERT_TRUE(scheduler_->setDefault("Office"));
  said_.clear();
  printTwoPages("");
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_THAT(said_[0], StartsWith("Sent the printout to print queue Office as job "));
  EXPECT_TRUE(scheduler_->awaitJob(received_));
}

TEST_F(RealSchedulerTest, AQueueThatIsNotThereFallsBackToAPdfWithTheReason) {
  printTwoPages("queue:Nowhere");
  ASSERT_EQ(said_.size(), 1u);
  // The reason names the queue asked for; the wording after it is left open.
  EXPECT_THAT(said_[0], StartsWith("Not printed: print queue Nowhere: "));
  EXPECT_THAT(said_[0], HasSubstr(". Saved the printout as " + fallbackFile().string()));
  EXPECT_EQ(test::pdfPageCount(fallbackFile()), 2);
}

}  // namespace
}  // namespace slate

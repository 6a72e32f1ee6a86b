// SPDX-License-Identifier: GPL-3.0-or-later
// A job the chosen raw file or PDF folder cannot take is saved whole as a PDF
// in the documents folder, and the reason is said; only when that folder
// cannot be written either does printing fail.
#include "common/printing_core/pdf_fallback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/platform/errors.h"
#include "common/platform/printer.h"
#include "common/printing/printing_module.h"
#include "support/pdf_tools.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

class PdfFallbackTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test::havePdfTools()) GTEST_SKIP() << "poppler-utils missing";
    // An ordinary file used where a folder is needed. Making or opening anything below it fails
    // with "Not a directory", whatever rights the user has.
    std::ofstream(scratch_.path() / "plain-file") << "";
  }
  // The worksheet and its answers as one job, then a second job.
  void printTwoJobs(const std::string& setting) {
    // Reads documents_ through the fixture, so a test can change the folder before it calls
    // printTwoJobs.
    Printer printer([this, setting] {
      PrintSetup setup;
      setup.program = "gridpage";
      setup.documentsFolder = documents_.string();
      setup.now = [] { return LocalTime{2026, 12, 20, 10, 15, 30}; };
      setup.say = [this](const std::string& text) { said_.push_back(text); };
      return makePrinterBackend(setting, setup);
    });
    printer.printLine(
        "\x0e"
        "SUBTRACTION WORKSHEET - 2 Digit Numbers)");
    // A form feed inside the job, not an end of job: the worksheet and its answers must stay
    // together as two pages of one file.
    printer.printLine("\x0c");
    printer.printLine("SUBTRACTION WORKSHEET - ( 2 Digit Numbers)");
    printer.printLine("\x0c");
    printer.endJob();
    printer.printLine("second job");
    printer.endJob();
  }

  test::ScratchFolder scratch_;
  // Not created here, so a test can tell whether the fallback made it.
  fs::path documents_ = scratch_.path() / "Documents";
  std::vector<std::string> said_;
};

TEST_F(PdfFallbackTest, AFileOrFolderThatCannotBeWrittenGivesAPdfInTheDocumentsFolder) {
  const std::string plain = (scratch_.path() / "plain-file").string();
  struct Case {
    std::string setting;
    std::string reason;
  } cases[] = {
      {"file:" + plain + "/printer.prn",
       "cannot open printer file " + plain + "/printer.prn: Not a directory"},
      {"pdf:" + plain + "/sheets", "cannot make printer folder " + plain + "/sheets: "},
  };
  for (const Case& c : cases) {
    // Both cases expect the same file names. Files left from the first case would push the second
    // on to higher copy numbers, and old messages would spoil the count.
    said_.clear();
    fs::remove_all(documents_);
    printTwoJobs(c.setting);
    const fs::path first = documents_ / "slate/gridpage-2026-12-20-101530.pdf";
    const fs::path second = documents_ / "slate/gridpage-2026-12-20-101530-2.pdf";
    // One message for each job; the ASSERT also protects the indexing below.
    ASSERT_EQ(said_.size(), 2u) << c.setting;
    EXPECT_THAT(said_[0], StartsWith("Not printed: " + c.reason)) << c.setting;
    // The reason and the place of the PDF are said together in one message, not in two.
    EXPECT_THAT(said_[0], testing::EndsWith(". Saved the printout as " + first.string()));
    EXPECT_THAT(said_[1], testing::EndsWith(". Saved the printout as " + second.string()));
    // Each job whole, with its pages.
    EXPECT_EQ(test::pdfPageCount(first), 2) << c.setting;
    EXPECT_THAT(test::pdfPageText(first, 2), HasSubstr("( 2 Digit Numbers)"));
    EXPECT_THAT(test::pdfPageText(second, 1), HasSubstr("second job"));
  }
}

TEST_F(PdfFallbackTest, AFileThatFailsPartWayStillGivesTheWholeJob) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // /dev/full can be opened but refuses the data, so the failure comes after the job has begun.
  // The heading on page one shows that bytes handed over before the error are kept for the PDF.
  printTwoJobs("file:/dev/full");
  // The second job tries the device again and fails for itself, which gives a second message.
  ASSERT_EQ(said_.size(), 2u);
  EXPECT_THAT(said_[0], StartsWith("Not printed: cannot write printer file /dev/full: "));
  const fs::path first = documents_ / "slate/gridpage-2026-12-20-101530.pdf";
  EXPECT_EQ(test::pdfPageCount(first), 2);
  EXPECT_THAT(test::pdfPageText(first, 1), HasSubstr("SUBTRACTION WORKSHEET - 2 Digit Numbers)"));
}

TEST_F(PdfFallbackTest, AFileThatWorksGetsTheBytesAndNothingIsSaid) {
  const fs::path raw = scratch_.path() / "printer.prn";
  printTwoJobs("file:" + raw.string());
  EXPECT_TRUE(said_.empty());
  // The documents folder is made only when it is needed, so a job that prints normally leaves no
  // trace there.
  EXPECT_FALSE(fs::exists(documents_));
  EXPECT_THAT(test::commandOutput("cat '" + raw.string() + "'"), HasSubstr("second job\r\n"));
}

TEST_F(PdfFallbackTest, WhenTheDocumentsFolderFailsTooTheJobFailsWithBothReasons) {
  // The documents folder is now an ordinary file, so the "slate" folder cannot be made in it. The
  // raw file is placed below the same file, so both ways fail.
  documents_ = scratch_.path() / "plain-file";
  try {
    printTwoJobs("file:" + documents_.string() + "/printer.prn");
    FAIL() << "no error";
  } catch (const PlatformError& error) {
    // Both reasons are in the one error, the chosen printer's first and the folder's after a
    // semicolon.
    EXPECT_EQ(std::string(error.what()),
              "cannot open printer file " + documents_.string() +
                  "/printer.prn: Not a directory; cannot make printer folder " +
                  documents_.string() + "/slate: Not a directory");
  }
  // Nothing was saved, so no message may claim that it was.
  EXPECT_TRUE(said_.empty());
}

// A back-end that refuses its first write and takes everything after it.
class FailsOnceBackend : public PrinterBackend {
 public:
  // Keeps a reference, so the string must outlive the back-end. The test can then read what was
  // taken after giving the object away.
  explicit FailsOnceBackend(std::string& taken) : taken_(taken) {}
  void write(std::string_view bytes) override {
    // Reads the flag and clears it in one step, before the throw, so the next write succeeds.
    if (std::exchange(failNext_, false)) throw PlatformError("the queue is paused");
    taken_.append(bytes);
  }
  // The marker shows in the recorded text where a job ended.
  void endJob() override { taken_ += "<end>"; }

 private:
  std::string& taken_;
  bool failNext_ = true;
};

TEST(PdfFallback, OnlyTheJobThatFailedGoesToAPdf) {
  test::ScratchFolder scratch;
  std::string taken;
  std::vector<std::string> said;
  PrintSetup setup;
  setup.program = "factpage";
  setup.documentsFolder = (scratch.path() / "Documents").string();
  setup.now = [] { return LocalTime{2026, 12, 20, 10, 15, 30}; };
  setup.say = [&said](const std::string& text) { said.push_back(text); };
  PdfFallbackBackend backend(std::make_unique<FailsOnceBackend>(taken), setup, printingModule);

  backend.write("first job\r\n");
  backend.endJob();
  backend.write("second job\r\n");
  backend.endJob();
  backend.write("third job\r\n");
  backend.endJob();

  EXPECT_EQ(taken, "second job\r\n<end>third job\r\n<end>");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_THAT(said[0], StartsWith("Not printed: the queue is paused. Saved the printout as "));
  const fs::path folder = scratch.path() / "Documents/slate";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace slate

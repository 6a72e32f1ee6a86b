// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing/pdf_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/platform/errors.h"
#include "common/platform/printer.h"
#include "common/printing/pdf_file.h"
#include "common/printing/printing_module.h"
#include "support/pdf_tools.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;

// Used as the current time for each job, which makes the file names predictable.
constexpr LocalTime kPrinted{2026, 12, 20, 10, 15, 30};

// Returns a set because a directory is listed in no fixed order. The folder must exist, or the
// iterator throws.
std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class PdfBackendTest : public testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running.
  void SetUp() override {
    if (!test::havePdfTools()) GTEST_SKIP() << "poppler-utils missing";
  }
  Printer printerInto(const fs::path& folder, const Paper& paper = kA4) {
    // The printer gets a function that makes its back-end. Folder and paper are captured by value,
    // so they stay valid after this method returns; said_ is reached through the fixture, which
    // must outlive the printer.
    return Printer([this, folder, paper] {
      PrintSetup setup;
      setup.program = "gridpage";
      setup.paper = paper;
      setup.now = [] { return kPrinted; };
      setup.say = [this](const std::string& text) { said_.push_back(text); };
      return makePrinterBackend("pdf:" + folder.string(), setup);
    });
  }

  // Must stay before folder_, whose initial value is built from it.
  test::ScratchFolder scratch_;
  fs::path folder_ = scratch_.path() / "sheets";  // made by the first job
  std::vector<std::string> said_;
};

TEST_F(PdfBackendTest, EachJobIsItsOwnFileWithItsPagesAndTextAndIsSaid) {
  Printer printer = printerInto(folder_);
  printer.print("\x0e");
  printer.printLine("SUBTRACTION WORKSHEET - 2 Digit Numbers)");
  printer.printLine();
  printer.print("\x0e");
  printer.tab(3);
  printer.printFormatted("#,#", 17);
  printer.printLine();
  // The form feed ends page one. The one after the second heading is the last thing in the job and
  // must not add a third page.
  printer.printLine("\x0c");
  printer.printLine("SUBTRACTION WORKSHEET - ( 2 Digit Numbers)");
  printer.printLine("\x0c");
  printer.endJob();
  printer.printLine("second job");
  printer.endJob();

  // Two jobs in the same second: the second never replaces the first.
  const fs::path first = folder_ / "gridpage-2026-12-20-101530.pdf";
  const fs::path second = folder_ / "gridpage-2026-12-20-101530-2.pdf";
  EXPECT_EQ(filesIn(folder_), (std::set<std::string>{first.filename(), second.filename()}));
  EXPECT_EQ(said_, (std::vector<std::string>{"Saved the printout as " + first.string(),
                                             "Saved the printout as " + second.string()}));
  EXPECT_EQ(test::pdfPageCount(first), 2);
  EXPECT_EQ(test::pdfPageCount(second), 1);
  using testing::HasSubstr;
  EXPECT_THAT(test::pdfPageText(first, 1), HasSubstr("SUBTRACTION WORKSHEET - 2 Digit Numbers)"));
  EXPECT_THAT(test::pdfPageText(first, 1), HasSubstr("17"));
  EXPECT_THAT(test::pdfPageText(first, 2), HasSubstr("( 2 Digit Numbers)"));
  EXPECT_THAT(test::pdfPageText(second, 1), HasSubstr("second job"));
}

// Names with no number and with 2 are taken, so the job must go on to 3.
TEST_F(PdfBackendTest, AFileAlreadyThereIsNeverReplaced) {
  fs::create_directories(folder_);
  for (const char* name : {"gridpage-2026-12-20-101530.pdf", "gridpage-2026-12-20-101530-2.pdf"}) {
    std::ofstream(folder_ / name) << "keep";
  }
  Printer printer = printerInto(folder_);
  printer.printLine("x");
  printer.endJob();
  EXPECT_EQ(filesIn(folder_), (std::set<std::string>{"gridpage-2026-12-20-101530.pdf",
                                                     "gridpage-2026-12-20-101530-2.pdf",
                                                     "gridpage-2026-12-20-101530-3.pdf"}));
  std::ifstream kept(folder_ / "gridpage-2026-12-20-101530.pdf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
}

TEST_F(PdfBackendTest, WidePrintIsTwiceAsWideAndEightyColumnsFitEitherPaper) {
  for (const Paper& paper : {kA4, kLetter}) {
    const fs::path folder = folder_ / paper.name;
    Printer printer = printerInto(folder, paper);
    printer.printLine("\x0eWWWWW");
    printer.printLine("NNNNN");
    printer.printLine(std::string(80, 'M'));
    // A full page stays on its page, clear of the paper's edges.
    for (int line = 3; line < 66; ++line) printer.printLine("LAST");
    printer.endJob();
    const fs::path pdf = folder / "gridpage-2026-12-20-101530.pdf";
    EXPECT_EQ(test::pdfPageCount(pdf), 1) << paper.name;
    EXPECT_THAT(test::pdfInfo(pdf, "Page size"),
                testing::StartsWith(paper.width_pt == 612 ? "612 x 792" : "595.28 x 841.89"));

    // One "word" box per line: xMin, xMax, yMin and yMax in points.
    const std::string boxes = test::commandOutput("pdftotext -bbox '" + pdf.string() + "' - 2>&1");
    using Box = test::PdfWordBox;
    const auto boxOf = [&boxes](const std::string& word, bool last = false) {
      return test::pdfWordBox(boxes, word, last);
    };
    const Box wide = boxOf("WWWWW");
    const Box normal = boxOf("NNNNN");
    ASSERT_GT(normal.xMax, 0) << boxes;
    EXPECT_NEAR((wide.xMax - wide.xMin) / (normal.xMax - normal.xMin), 2.0, 0.1);
    const Box line = boxOf(std::string(80, 'M'));
    EXPECT_GT(line.xMin, 20.0) << paper.name;
    EXPECT_LT(line.xMax, paper.width_pt - 20.0) << paper.name;
    EXPECT_NEAR((line.xMax - line.xMin) / 80, (normal.xMax - normal.xMin) / 5, 0.01);
    EXPECT_GT(wide.yMin, 20.0) << paper.name;
    EXPECT_LT(boxOf("LAST", true).yMax, paper.height_pt - 20.0) << paper.name;
  }
}

TEST(PdfJobNameTest, ProgramDateAndTimeThenTheCopy) {
  // Each part of the date and time is padded to two digits. Without a copy number there is no
  // suffix, and the number itself is not padded.
  EXPECT_EQ(pdfJobName("factpage", {2026, 1, 2, 3, 4, 5}), "factpage-2026-01-02-030405.pdf");
  EXPECT_EQ(pdfJobName("factpage", {2026, 12, 20, 23, 59, 59}, 12),
            "factpage-2026-12-20-235959-12.pdf");
}

}  // namespace
}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// factpage's worksheets as a teacher gets them: the real program on the
// headless host printing into PDF files, into a print queue of a scheduler
// the test starts, and onto a machine with no print service at all. Every
// page must carry exactly the words and numbers of the raw printer stream.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/pdf_tools.h"
#include "support/print_scheduler.h"
#include "support/program_runner.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using Variables = std::map<std::string, std::optional<std::string>>;

// Both facts sheets, each with its answers, then back to the start screen,
// where the key script ends.
const std::string kBothSheets = "space 1 space space 2 space";
// The first three keys of kBothSheets: one job of two pages, the addition sheet and its answers.
const std::string kAdditionSheets = "space 1 space";

// The settings each run starts from; run() lays a test's own entries over them. The fixed date
// shows in the PDF file names and on the pages, and the folders lie inside the sandbox, so a
// fallback PDF lands where the test can look.
Variables common(const test::ProgramSandbox& box) {
  return {{"SLATE_SEED", "5"},
          {"SLATE_DATE", "20 Dec 2026"},
          {"HOME", box.path("home")},
          {"XDG_DOCUMENTS_DIR", box.path("documents")},
          {"XDG_CONFIG_HOME", box.path("config")},
          {"LC_ALL", std::nullopt},
          {"LC_PAPER", std::nullopt},
          {"LANG", std::nullopt},
          // No print service unless a test starts one.
          {"CUPS_SERVER", box.path("no-scheduler.sock")}};
}

// The words and numbers of each page, in order.
using Pages = std::vector<std::vector<std::string>>;

// Cuts at form feeds into pages and at blanks into words, so spacing does not count in a
// comparison. "A 12\fB\n\f" gives {{"A", "12"}, {"B"}}.
Pages wordsOf(const std::string& text) {
  Pages pages(1);
  std::string word;
  // An empty word is not pushed, so a run of blanks counts as one.
  const auto endWord = [&] {
    if (!word.empty()) pages.back().push_back(word);
    word.clear();
  };
  // The blank test below compares unsigned bytes: with a signed char, bytes above 0x7F would be
  // negative and count as blanks.
  for (const char c : text) {
    // Must come before the blank test, since a form feed is itself below the space character and
    // would then end a word but not a page.
    if (c == '\f') {
      endWord();
      pages.emplace_back();
    } else if (static_cast<unsigned char>(c) <= ' ') {
      endWord();  // blanks, line ends and wide print
    } else {
      word += c;
    }
  }
  // The text may stop right after a word, with no blank to end it. The form feed after the last
  // page has opened an empty one, which is dropped next; a blank page between others keeps its
  // place.
  endWord();
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// What the same keys print as raw bytes.
Pages rawPages(const std::string& keys) {
  // A sandbox of its own, so the caller's key script, trace and folders stay untouched. Apart from
  // the printer the settings are those of common(), which lets the words be compared with a PDF
  // run's.
  test::ProgramSandbox box;
  box.writeKeys(keys);
  Variables variables = common(box);
  variables["SLATE_PRINTER"] = "file:" + box.path("printer.raw");
  box.run("factpage", variables);
  return wordsOf(box.readFile("printer.raw"));
}

// Joins the pages of all files into one list, so the caller must pass the files in printed order
// to match the raw stream.
Pages pdfPages(const std::vector<fs::path>& files) {
  Pages pages;
  for (const fs::path& file : files) {
    // pdftotext ends each page with a form feed, which is where wordsOf cuts. Its error output is
    // joined in, so a complaint about a file turns up as words that fail the comparison.
    for (auto& page :
         wordsOf(test::commandOutput("pdftotext -layout '" + file.string() + "' - 2>&1"))) {
      pages.push_back(std::move(page));
    }
  }
  return pages;
}

// A folder that was never made gives an empty list, so the caller's count fails instead of the
// iterator throwing. Nothing is filtered by name: a stray file also upsets the count.
std::vector<fs::path> pdfsIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  // directory_iterator gives entries in no set order.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> notices(const std::string& trace) {
  std::vector<std::string> found;
  for (const auto& record : test::recordsOfKind(test::parseTrace(trace), "notice")) {
    found.push_back(record.argument);
  }
  return found;
}

// GoogleTest builds a new fixture, and so a new sandbox, for each test.
class ProgramPrintingTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test::havePdfTools()) GTEST_SKIP() << "poppler-utils missing";
  }
  // By exec; inProcess: in this process, with the settings given to the run
  // rather than put in its environment. (libcups reads CUPS_SERVER from the
  // environment itself, so the runs that reach for a queue are exec'd.)
  test::ProgramRun run(const std::string& keys, Variables extra, bool inProcess = false) {
    box_.writeKeys(keys);
    Variables variables = common(box_);
    // Assigned rather than inserted, because insert would keep the value common() already has, for
    // instance its CUPS_SERVER.
    for (auto& [name, value] : extra) variables[name] = value;
    return inProcess ? box_.runInProcess("factpage", variables) : box_.run("factpage", variables);
  }

  test::ProgramSandbox box_;
};

TEST_F(ProgramPrintingTest, IntoAPdfFolderEachJobIsAFileWithEveryWordOnItsPage) {
  for (const char* paper : {"a4", "letter"}) {
    // Both papers share one sandbox. The cleared trace and the folder for each paper keep the
    // first pass out of the second pass's counts.
    box_.clearTrace();
    const fs::path folder = box_.dir() / paper;
    const auto result = run(
        kBothSheets, {{"SLATE_PRINTER", "pdf:" + folder.string()}, {"SLATE_PAPER", paper}}, true);
    EXPECT_EQ(result.exitStatus, 3) << result.stderrText;

    // Each file is said where the teacher looks, in the order printed.
    const std::vector<std::string> said = notices(result.traceText);
    std::vector<fs::path> files;
    std::string stdoutLines;
    for (const std::string& notice : said) {
      ASSERT_THAT(notice, testing::StartsWith("Saved the printout as " + folder.string() + "/"));
      // The check above guarantees the " as ". It is found at index 18, so the path starts at 22;
      // taking the first match keeps a later " as " inside the path.
      files.emplace_back(notice.substr(notice.find(" as ") + 4));
      stdoutLines += notice + "\n";
    }
    // Standard output holds the notices, a line each, and nothing else.
    EXPECT_EQ(result.stdoutText, stdoutLines);
    ASSERT_EQ(files.size(), 2u) << "one file for each sheet and its answers";
    // pdfsIn sorts by name while files is in printed order, and the two can differ: a name ending
    // in 101530-2.pdf sorts before 101530.pdf, as '-' comes before '.'.
    EXPECT_EQ(pdfsIn(folder),
              (std::vector<fs::path>{std::min(files[0], files[1]), std::max(files[0], files[1])}));
    for (const fs::path& file : files) {
      // The day comes from SLATE_DATE; the time of day is left open, as is a number after it.
      EXPECT_THAT(file.filename().string(),
                  testing::MatchesRegex("factpage-2026-12-20-[0-9]{6}(-[0-9]+)?\\.pdf"));
      EXPECT_EQ(test::pdfPageCount(file), 2) << file;
      // Sizes in points, 72 to the inch: A4 is 210 x 297 mm, letter 8.5 x 11 inches. The
      // std::string makes this a comparison of text, not of pointers.
      EXPECT_THAT(
          test::pdfInfo(file, "Page size"),
          testing::StartsWith(paper == std::string("a4") ? "595.28 x 841.89" : "612 x 792"));
    }
    const Pages pages = pdfPages(files);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages, rawPages(kBothSheets));
    // Cutting at blanks leaves the date's brackets on its first and last words.
    EXPECT_THAT(pages[0], testing::IsSupersetOf({"ADDITION", "WORKSHEET", "(20", "2026)"}));
    EXPECT_THAT(pages[3], testing::IsSupersetOf({"SUBTRACTION", "ANSWERS"}));
  }
}

TEST_F(ProgramPrintingTest, WithNoPrintServiceTheSheetsLandInTheDocumentsFolderAndItIsSaid) {
  // With no printer named, the run tries the socket from common(), where nothing listens.
  const auto result = run(kAdditionSheets, {{"SLATE_PRINTER", std::nullopt}});
  EXPECT_EQ(result.exitStatus, 3) << result.stderrText;
  const std::vector<fs::path> files = pdfsIn(box_.dir() / "documents/slate");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(pdfPages(files), rawPages(kAdditionSheets));
  const std::string said =
      "Not printed: the print service does not answer. Saved the printout as " + files[0].string();
  EXPECT_EQ(notices(result.traceText), std::vector<std::string>{said});
  EXPECT_EQ(result.stdoutText, said + "\n");
  // Said once the sheets were printed (after the last key was taken), while
  // the program waits on its next screen.
  std::vector<std::string> kinds;
  for (const auto& record : test::parseTrace(result.traceText)) {
    if (record.kind == "screen" || record.kind == "notice") kinds.push_back(record.kind);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"screen", "screen", "screen", "notice", "screen"}));
}

TEST_F(ProgramPrintingTest, ARawFileThatCannotBeWrittenLosesNoWorksheet) {
  box_.writeKeys("space 2 3 y space");
  // Builds its settings by hand because run() always starts factpage.
  Variables variables = common(box_);
  variables["SLATE_PRINTER"] = "file:" + box_.path("no-such-folder/printer.prn");
  const auto result = box_.runInProcess("gridpage", variables);
  EXPECT_EQ(result.exitStatus, 3) << "the program goes on: " << result.stderrText;
  const std::vector<fs::path> files = pdfsIn(box_.dir() / "documents/slate");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(test::pdfPageCount(files[0]), 2);
  EXPECT_THAT(test::pdfPageText(files[0], 1),
              HasSubstr("SUBTRACTION WORKSHEET - 2 Digit Numbers)"));
  EXPECT_EQ(notices(result.traceText),
            std::vector<std::string>{
                "Not printed: cannot open printer file " + box_.path("no-such-folder/printer.prn") +
                ": No such file or directory. Saved the printout as " + files[0].string()});
}

TEST_F(ProgramPrintingTest, AFailureThatEndsTheProgramIsTracedAsANoticeToo) {
  // Here the paper setting is refused, not the printer: the program stops with status 1 instead of
  // saving a PDF elsewhere.
  const auto result =
      run(kAdditionSheets, {{"SLATE_PRINTER", "pdf:" + box_.path("x")}, {"SLATE_PAPER", "legal"}},
          true);
  EXPECT_EQ(result.exitStatus, 1);
  const std::string report = "factpage: SLATE_PAPER: use a4 or letter, not \"legal\"";
  EXPECT_THAT(result.stderrText, HasSubstr(report + "\n"));
  EXPECT_EQ(notices(result.traceText), std::vector<std::string>{report});
}

class ProgramQueueTest : public ProgramPrintingTest {
 protected:
  void SetUp() override {
    ProgramPrintingTest::SetUp();
    // GTEST_SKIP only returns from the base SetUp, so without this check the set-up would go on
    // and start a scheduler for a skipped test.
    if (IsSkipped()) return;
    if (const std::string why = test::PrintScheduler::cannotRun(); !why.empty()) {
      GTEST_SKIP() << why;
    }
    // Built here and not with the fixture, so that no scheduler is made before cannotRun() has
    // been asked.
    scheduler_.emplace(box_.dir());
    ASSERT_TRUE(scheduler_->addCaptureQueue("Classroom", received_))
        << "see " << scheduler_->errorLog();
    ASSERT_TRUE(scheduler_->setDefault("Classroom"));
  }

  // box_ belongs to the base class and is therefore built before this initializer uses it.
  fs::path received_ = box_.dir() / "received";
  std::optional<test::PrintScheduler> scheduler_;
};

TEST_F(ProgramQueueTest, TheDefaultQueueReceivesThePdfAndTheJobIsSaid) {
  const auto result = run(kAdditionSheets,
                          {{"SLATE_PRINTER", std::nullopt}, {"CUPS_SERVER", scheduler_->socket()}});
  EXPECT_EQ(result.exitStatus, 3) << result.stderrText;
  const auto said = notices(result.traceText);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_THAT(said[0], testing::MatchesRegex("Sent the printout to print queue Classroom as job "
                                             "[0-9]+"));
  // The scheduler passes the job on in its own time, perhaps after the program has ended, so the
  // file has to be waited for.
  const auto job = scheduler_->awaitJob(received_);
  ASSERT_TRUE(job) << "nothing arrived; see " << scheduler_->errorLog();
  EXPECT_EQ(test::pdfPageCount(*job), 2);
  EXPECT_EQ(pdfPages({*job}), rawPages(kAdditionSheets));
  // A job the queue took must leave no fallback copy as well.
  EXPECT_FALSE(fs::exists(box_.dir() / "documents"));
}

TEST_F(ProgramQueueTest, AQueueThatIsNotThereFallsBackToAPdfWithTheReason) {
  const auto result = run(kAdditionSheets, {{"SLATE_PRINTER", "queue:Staffroom"},
                                            {"CUPS_SERVER", scheduler_->socket()}});
  EXPECT_EQ(result.exitStatus, 3) << result.stderrText;
  const std::vector<fs::path> files = pdfsIn(box_.dir() / "documents/slate");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(pdfPages(files), rawPages(kAdditionSheets));
  const auto said = notices(result.traceText);
  ASSERT_EQ(said.size(), 1u);
  // Only the two ends of the notice are fixed; the reason between them is left open.
  EXPECT_THAT(said[0], testing::StartsWith("Not printed: print queue Staffroom: "));
  EXPECT_THAT(said[0], testing::EndsWith(". Saved the printout as " + files[0].string()));
}

}  // namespace
}  // namespace slate

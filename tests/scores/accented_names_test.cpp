// SPDX-License-Identifier: GPL-3.0-or-later
// A name and class with accented letters, through the real executables:
// typed at menu1's sign-in, kept as code page bytes in the score file, shown
// on the list, and read back by the teacher's report in UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "scores/report_run.h"
#include "support/pdf_tools.h"
#include "support/program_runner.h"

namespace slate {
namespace {

TEST(AccentedNames, ZoeOfClass4oSignsInDrillsAndIsReportedInUtf8) {
  test::ProgramSandbox box;
  // "Zoë" of class "4ö", written in UTF-8 in the script; a box-drawing
  // character (a byte above 127 that is no letter) is ignored. Then the
  // quizzer's option 4 with three problems and back to the list.
  box.writeKeys("Z o \xe2\x94\x80 \xc3\xab enter 4 \xc3\xb6 enter 2  4 3 enter 1 2 3  2");
  const test::ProgramRun run = box.run("menu1", {{"SLATE_SEED", "7"}});
  EXPECT_EQ(run.exitStatus, 3) << run.stderrText;  // menu1 waits for a key the script lacks

  const std::string scores = box.readFile("Scores.DAT");
  ASSERT_EQ(scores.size(), 54u);
  EXPECT_EQ(scores.substr(0, 22), "4\x94" + std::string(13, ' ') + "Zo\x89" + std::string(4, ' '));
  const std::string quizzer = scores.substr(22 + 4, 4);  // slot 1, kind 2
  ASSERT_EQ(quizzer.substr(0, 2), "03");
  const int right = std::stoi(quizzer.substr(2));

  const auto screens = test::recordsOfKind(test::parseTrace(run.traceText), "screen");
  ASSERT_FALSE(screens.empty());
  const test::TraceRecord& list = screens.back();
  ASSERT_EQ(list.rows.size(), 25u);
  // The text grid keeps a blank for a letter above 126 (the font draws it:
  // tests/menu1); the pupil's results are there under their program.
  EXPECT_EQ(list.rows[12], "       2  Subtraction facts");
  EXPECT_EQ(list.rows[13], "          3: not tried  4: " + std::to_string(right) + " of 3");

  const auto csv = test::runReport(box.dir(), {"--csv", box.dir().string()});
  ASSERT_EQ(csv.exitStatus, 0) << csv.err;
  EXPECT_EQ(csv.err, "");  // no note of characters nobody can type
  box.writeFile("report.csv", csv.out);
  EXPECT_EQ(test::commandOutput("cd '" + box.dir().string() +
                                "' && python3 -c \"import csv; rows = list(csv.reader(open("
                                "'report.csv', newline='', encoding='utf-8'))); "
                                "print(len(rows), rows[1][0], rows[1][1], rows[1][14:16])\" 2>&1"),
            "2 4ö Zoë ['" + std::to_string(right) + "', '3']\n");

  // The table's columns stay in line: a letter is one column, however many
  // bytes its UTF-8 takes.
  const auto table = test::runReport(box.dir(), {box.dir().string()});
  ASSERT_EQ(table.exitStatus, 0) << table.err;
  EXPECT_NE(table.out.find("Class 4ö "), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("\nZoë     Column subtraction "), std::string::npos) << table.out;

  if (!test::havePdfTools()) GTEST_SKIP() << "no pdftotext";
  const auto pdf = test::runReport(
      box.dir(), {"--pdf", (box.dir() / "report.pdf").string(), box.dir().string()});
  ASSERT_EQ(pdf.exitStatus, 0) << pdf.err;
  // The class summary comes first when there is a history: the table after it.
  const std::string page = test::pdfPageText(box.dir() / "report.pdf", 2);
  EXPECT_NE(page.find("Class 4ö "), std::string::npos) << page;
  EXPECT_NE(page.find("Zoë Column subtraction"), std::string::npos) << page;
}

}  // namespace
}  // namespace slate

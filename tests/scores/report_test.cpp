// SPDX-License-Identifier: GPL-3.0-or-later
// slate-scores, the teacher's report: the table, CSV and PDF of golden score
// files (several classes, a long class name, damaged records), an empty and
// a missing file, and what it never does to the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/class_report/csv_field.h"
#include "common/class_report/score_table.h"
#include "common/drill/score_file.h"
#include "scores/report_run.h"
#include "support/pdf_tools.h"
#include "support/scoped_umask.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using test::readTextFile;
using test::runReport;

// Checks the teacher's report at two levels. The ReportTest cases run slate-scores as a separate
// process through runReport and compare its exit status, output and files with golden files or
// exact messages; the ScoreTable cases call the table functions directly with records built by
// scoreRecord. Each process test works in its own scratch folder, on copies or files made there,
// so the golden data stays as it was. Notes about damaged records share the report's output in the
// table and PDF, but go to the error stream with CSV.
const fs::path kData = SLATE_TEST_DATA_DIR;

class ReportTest : public testing::Test {
 protected:
  // A copy of a golden folder, so a report that wrote into it would show.
  fs::path copyOf(const std::string& name) {
    const fs::path copy = folder_.path() / name;
    fs::copy(kData / name, copy);
    return copy;
  }
  // A score file in the folder: a record with no tries for each class and name.
  void writeUntried(const std::vector<std::pair<std::string, std::string>>& pupils) {
    std::ofstream file(folder_.path() / "Scores.DAT", std::ios::binary);
    for (const auto& [className, name] : pupils)
      file << scoreRecord(className, name, std::string(32, '0'));
  }
  // What Python's csv module reads from csv, as the statements print it
  // from rows.
  std::string readByPython(const std::string& csv, const std::string& statements) {
    std::ofstream(folder_.path() / "report.csv", std::ios::binary) << csv;
    return test::commandOutput(
        "cd '" + folder_.path().string() +
        "' && python3 -c \"import csv; rows = list(csv.reader(open('report.csv', newline='', "
        "encoding='utf-8'))); " +
        statements + "\" 2>&1");
  }
  test::ScratchFolder folder_;
};

TEST_F(ReportTest, TheTableHasEveryPupilByClassThenNameAndNotesEachDamagedRecord) {
  const fs::path classes = copyOf("classes");
  const std::string before = readTextFile(classes / "Scores.DAT");
  const auto run = runReport(folder_.path(), {classes.string()});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, readTextFile(kData / "classes" / "report.txt"));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readTextFile(classes / "Scores.DAT"), before);
  // Three entries are the golden folder's own: Scores.DAT, report.txt and report.csv. A file left
  // behind by the report would make a fourth.
  EXPECT_EQ(std::distance(fs::directory_iterator(classes), fs::directory_iterator()), 3);
}

// Without a folder named, the report finds the results where slate keeps
// them, whichever way it was started: a build's own report, run from the
// source folder, as much as the installed command.
TEST_F(ReportTest, WithoutAFolderItReadsTheScoreSettingElseSlatesDataFolder) {
  const fs::path classes = copyOf("classes");
  const std::string golden = readTextFile(kData / "classes" / "report.txt");
  const fs::path home = folder_.path() / "home";
  fs::create_directories(home / ".local/share/slate");
  fs::copy_file(classes / "Scores.DAT", home / ".local/share/slate/Scores.DAT");
  const fs::path data = folder_.path() / "data";
  fs::create_directories(data / "slate");
  std::ofstream(data / "slate/Scores.DAT", std::ios::binary)
      << scoreRecord("Data", "Dee", std::string(32, '0'));
  // A score file in the current folder is not slate's, and is not read.
  writeUntried({{"Elsewhere", "Nobody"}});
  struct Case {
    std::map<std::string, std::string> settings;
    std::string shows;
  } const cases[] = {
      {{{"SLATE_SCORES_DIR", classes.string()}, {"XDG_DATA_HOME", data.string()}}, golden},
      {{{"XDG_DATA_HOME", data.string()}, {"HOME", home.string()}}, "Class Data "},
      {{{"HOME", home.string()}}, golden},
  };
  for (const Case& c : cases) {
    const auto run = runReport(folder_.path(), {}, c.settings);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, c.shows.size()), c.shows) << c.settings.begin()->second;
  }
  // Not there yet: no pupil has results, and the folder is not made.
  const auto none = runReport(folder_.path(), {}, {{"HOME", folder_.file("new")}});
  EXPECT_EQ(none.exitStatus, 0);
  EXPECT_EQ(none.err, "No results yet. There is no score file " + folder_.file("new") +
                          "/.local/share/slate/Scores.DAT.\n");
  EXPECT_FALSE(fs::exists(folder_.path() / "new"));
}

// Python's csv module reads what a spreadsheet would: a header and one row
// per pupil, 18 fields each, the long class and the statuses whole.
TEST_F(ReportTest, TheCsvIsReadBackByPythonsCsvModule) {
  const fs::path classes = copyOf("classes");
  const auto run = runReport(folder_.path(), {"--csv", classes.string()});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, readTextFile(kData / "classes" / "report.csv"));
  EXPECT_NE(run.err.find("record 7: the counts are not digits; shown as read"), std::string::npos);
  const std::string read = readByPython(run.out,
                                        "print(len(rows), {len(r) for r in rows}); "
                                        "print('|'.join(rows[0][:6])); "
                                        "print('|'.join(rows[3])); print('|'.join(rows[9][:6]))");
  EXPECT_EQ(read,
            "10 {18}\n"
            "class|name|Column subtraction: Step-by-Step Problems right|"
            "Column subtraction: Step-by-Step Problems tried|"
            "Column subtraction: Step-by-Step Problems percent|"
            "Column subtraction: Step-by-Step Problems status\n"
            "Mrs Abernethy 5|Zoe|0|0||not tried yet|0|0||not tried yet|19|20|95|on track|1|3|33|"
            "started\n"
            "room 4|Cy|4|4|100|started\n");
}

// A class or name that a spreadsheet would run as a formula comes out as
// text: an apostrophe in front, inside the field. Other fields as they are.
TEST_F(ReportTest, NoCsvCellIsAFormula) {
  const std::string zeros(32, '0');
  std::string records;
  const std::pair<const char*, const char*> pupils[] = {{"=1+1", "=HYPERL"}, {"Room 4", "+SUM(1)"},
                                                        {"Room 4", "-2+3"},  {"Room 4", "@SUM(A"},
                                                        {"Room 4", "=cmd|"}, {"=1,2", "Bo"}};
  for (const auto& [tag, name] : pupils) {
    records += scoreRecord(tag, name, zeros);
  }
  records += scoreRecord("Room 4", "Ann", "1009" + std::string(28, '0'));
  std::ofstream(folder_.path() / "Scores.DAT", std::ios::binary) << records;
  const auto run = runReport(folder_.path(), {"--csv", folder_.path().string()});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  std::ofstream(folder_.path() / "formulas.csv", std::ios::binary) << run.out;
  std::ofstream(folder_.path() / "read.py") << R"(import csv
rows = list(csv.reader(open('formulas.csv', newline='', encoding='utf-8')))
print('formulas', [c for r in rows for c in r if c[:1] in ('=', '+', '-', '@', '\t', '\r')])
for r in rows[1:]:
    print(r[0] + '|' + r[1] + '|' + ','.join(c for i, c in enumerate(r[2:]) if i % 4 != 3))
)";
  std::string expected = "formulas []\n";
  for (const char* pupil : {"'=1+1|'=HYPERL", "'=1,2|Bo", "Room 4|'+SUM(1)", "Room 4|'-2+3",
                            "Room 4|'=cmd|", "Room 4|'@SUM(A"}) {
    expected += std::string(pupil) + "|0,0,,0,0,,0,0,,0,0,\n";
  }
  expected += "Room 4|Ann|0,0,,0,0,,9,10,90,0,0,\n";
  EXPECT_EQ(test::commandOutput("cd '" + folder_.path().string() + "' && python3 read.py 2>&1"),
            expected);
}

// A spreadsheet gets back each class and name as typed, a quote or a comma
// in it included.
TEST_F(ReportTest, AFieldHoldingAQuoteOrACommaComesBackWhole) {
  writeUntried({{"Mr \"K\" 5", "O,Neil"}, {"4,b", "\"Jo\""}, {"Room 1", "Ann"}});
  const auto run = runReport(folder_.path(), {"--csv", folder_.path().string()});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::string read = readByPython(
      run.out, "print({len(r) for r in rows}); [print('|'.join(r[:3])) for r in rows[1:]]");
  EXPECT_EQ(read,
            "{18}\n"
            "4,b|\"Jo\"|0\n"
            "Mr \"K\" 5|O,Neil|0\n"
            "Room 1|Ann|0\n");
}

// Letter case never orders the rows: "4B" and "4b" are one class to the
// eye, their blocks side by side, and "bea" comes between "Al" and "Zed".
TEST_F(ReportTest, NamesAndClassesSortIgnoringCaseAndAClassSpeltTwoWaysStaysTogether) {
  // An accented capital goes with its small letter too ("4\x99" is 4Ö, "4\x94"
  // 4ö, "4\x95" 4ò, which lies between them in the code page).
  writeUntried({{"4b", "Cy"},
                {"4a", "Zed"},
                {"4B", "Bo"},
                {"4a", "bea"},
                {"4b", "Al"},
                {"4a", "Al"},
                {"4\x99", "Al"},
                {"4\x95", "Al"},
                {"4\x94", "Al"}});
  const auto table = runReport(folder_.path(), {folder_.path().string()});
  EXPECT_EQ(table.exitStatus, 0) << table.err;
  std::string headings;
  std::istringstream lines(table.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Class ")) headings += line.substr(0, line.find("  ")) + "|";
  }
  EXPECT_EQ(headings, "Class 4a|Class 4B|Class 4b|Class 4ö|Class 4Ö|Class 4ò|");
  const auto csv = runReport(folder_.path(), {"--csv", folder_.path().string()});
  std::string rows;
  std::istringstream records(csv.out);
  std::string line;
  std::getline(records, line);  // the heading
  while (std::getline(records, line)) {
    const std::size_t second = line.find(',', line.find(',') + 1);
    rows += line.substr(0, second) + "|";
  }
  EXPECT_EQ(rows, "4a,Al|4a,bea|4a,Zed|4B,Bo|4b,Al|4b,Cy|4ö,Al|4Ö,Al|4ò,Al|");
}

TEST_F(ReportTest, ThePdfHasAPageForEachClassWithTheClassAndDateAndOneForTheNotes) {
  if (!test::havePdfTools()) GTEST_SKIP() << "no pdftotext";
  const fs::path classes = copyOf("classes");
  const fs::path pdf = folder_.path() / "class report.pdf";
  const auto run = runReport(folder_.path(), {"--pdf", pdf.string(), classes.string()});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "Saved the report as " + pdf.string() + "\n");
  ASSERT_EQ(test::pdfPageCount(pdf), 4);
  const std::string first = test::pdfPageText(pdf, 1);
  EXPECT_NE(first.find("Class Mrs Abernethy 5 20 Dec 2026"), std::string::npos) << first;
  // Each program's rows are headed by its own option names.
  EXPECT_NE(first.find("Column subtraction Step-by-Step Problems Answers only"), std::string::npos);
  EXPECT_NE(first.find("Subtraction facts Picture problems Digits only"), std::string::npos);
  EXPECT_NE(first.find("Zoe Column subtraction not tried yet not tried yet"), std::string::npos);
  EXPECT_NE(first.find("Subtraction facts 19/20 95% on track 1/3 33% started"), std::string::npos);
  EXPECT_NE(test::pdfPageText(pdf, 2).find("Class Room 4 20 Dec 2026"), std::string::npos);
  EXPECT_NE(test::pdfPageText(pdf, 3).find("Class room 4 20 Dec 2026"), std::string::npos);
  EXPECT_NE(test::pdfPageText(pdf, 4).find("record 9: cut short at 26 of 54 bytes; shown as read"),
            std::string::npos);
}

// Without a file name the PDF goes to the documents folder's slate/ folder,
// as printouts no queue takes do; a long class goes on over more pages.
// A new report is made as any new file under the umask; one that replaces
// a file keeps that file's permissions, so a private report stays private.
TEST_F(ReportTest, ThePdfFollowsTheUmaskAndKeepsTheModeOfTheFileItReplaces) {
  const fs::path classes = copyOf("classes");
  const test::ScopedUmask umask(077);
  const fs::path named = folder_.path() / "new.pdf";
  EXPECT_EQ(runReport(folder_.path(), {"--pdf", named.string(), classes.string()}).exitStatus, 0);
  EXPECT_EQ(test::modeText(named), "600");
  const fs::path documents = folder_.path() / "documents";
  EXPECT_EQ(runReport(folder_.path(), {"--pdf", classes.string()},
                      {{"XDG_DOCUMENTS_DIR", documents.string()}})
                .exitStatus,
            0);
  EXPECT_EQ(test::modeText((documents / "slate" / "slate-scores-2026-12-20-000000.pdf").string()),
            "600");

  const fs::path shared = folder_.path() / "shared.pdf";
  std::ofstream(shared) << "old";
  fs::permissions(shared, fs::perms(0640));
  EXPECT_EQ(runReport(folder_.path(), {"--pdf", shared.string(), classes.string()}).exitStatus, 0);
  EXPECT_EQ(test::modeText(shared), "640");
  EXPECT_EQ(readTextFile(shared).substr(0, 5), "%PDF-");
}

TEST_F(ReportTest, ALongClassGoesOverPagesEachWithItsHeading) {
  if (!test::havePdfTools()) GTEST_SKIP() << "no pdftotext";
  std::string records;
  for (int p = 1; p <= 40; ++p) {
    records += scoreRecord("Room 9", "P" + std::to_string(100 + p), std::string(32, '0'));
  }
  std::ofstream(folder_.path() / "Scores.DAT", std::ios::binary) << records;
  const fs::path documents = folder_.path() / "documents";
  const auto run = runReport(folder_.path(), {"--pdf", folder_.path().string()},
                             {{"XDG_DOCUMENTS_DIR", documents.string()}});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const fs::path pdf = documents / "slate" / "slate-scores-2026-12-20-000000.pdf";
  EXPECT_EQ(run.out, "Saved the report as " + pdf.string() + "\n");
  ASSERT_EQ(test::pdfPageCount(pdf), 2);
  const std::string second = test::pdfPageText(pdf, 2);
  EXPECT_NE(second.find("Class Room 9 (continued)"), std::string::npos) << second;
  EXPECT_NE(second.find("20 Dec 2026"), std::string::npos);
  EXPECT_NE(second.find("P140"), std::string::npos);
  EXPECT_EQ(test::pdfPageText(pdf, 1).find("P140"), std::string::npos);
}

TEST_F(ReportTest, PrintingGoesThroughTheWorksheetsPrinterSetting) {
  const fs::path classes = copyOf("classes");
  const fs::path printed = folder_.path() / "printer.txt";
  const auto run = runReport(folder_.path(), {"--print", classes.string()},
                             {{"SLATE_PRINTER", "file:" + printed.string()}});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::string bytes = readTextFile(printed);
  // Form feeds stand between pages and not after the last, so four pages have three.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 3);  // four pages
  EXPECT_EQ(bytes.substr(0, 16), "Class Mrs Aberne");
}

TEST_F(ReportTest, AnEmptyOrMissingFileHasNoResultsYetAndIsNotMade) {
  const fs::path empty = copyOf("empty");
  const auto fromEmpty = runReport(folder_.path(), {empty.string()});
  EXPECT_EQ(fromEmpty.exitStatus, 0);
  EXPECT_EQ(fromEmpty.out, "");
  EXPECT_EQ(fromEmpty.err,
            "No results yet. " + (empty / "Scores.DAT").string() + " holds no records.\n");
  // Only a hole: no pupil, and a note that says what is there.
  const fs::path holes = folder_.path() / "holes";
  fs::create_directory(holes);
  std::ofstream(holes / "Scores.DAT").close();
  fs::resize_file(holes / "Scores.DAT", 1 << 20);
  const auto fromHoles = runReport(folder_.path(), {holes.string()});
  EXPECT_EQ(fromHoles.exitStatus, 0);
  EXPECT_EQ(fromHoles.out,
            "No results yet.\n\nNotes on the file:\n"
            "  19,419 records of only zero bytes, no pupil, the first record 1; not shown\n");
  EXPECT_EQ(fromHoles.err,
            "No results yet. " + (holes / "Scores.DAT").string() + " holds no pupil's records.\n");
  const fs::path none = folder_.path() / "none";
  fs::create_directory(none);
  for (const char* form : {"", "--csv"}) {
    std::vector<std::string> args{none.string()};
    if (*form) args.insert(args.begin(), form);
    const auto run = runReport(folder_.path(), args);
    EXPECT_EQ(run.exitStatus, 0) << form;
    EXPECT_EQ(run.err,
              "No results yet. There is no score file " + (none / "Scores.DAT").string() + ".\n")
        << form;
  }
  EXPECT_TRUE(fs::is_empty(none));

  // The PDF of an empty file is a page that says so, not a file with none.
  if (!test::havePdfTools()) GTEST_SKIP() << "no pdftotext";
  const fs::path pdf = folder_.path() / "empty.pdf";
  const auto printed = runReport(folder_.path(), {"--pdf", pdf.string(), empty.string()});
  EXPECT_EQ(printed.exitStatus, 0) << printed.err;
  ASSERT_EQ(test::pdfPageCount(pdf), 1);
  EXPECT_NE(test::pdfPageText(pdf, 1).find("No results yet."), std::string::npos)
      << test::pdfPageText(pdf, 1);
}

TEST_F(ReportTest, ACommandLineOrFolderItCannotUseIsRefused) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::string usage =
      "usage: slate-scores [--csv | --history-csv | --pdf [FILE.pdf] [--open] |\n"
      "                     --html [FILE.html] [--open] | --print]\n"
      "                    [--since YYYY-MM-DD] [--class NAME] [FOLDER_OR_URL_OR_FILE...]\n";
  const std::string notADay =
      "slate-scores: --since takes a day as YYYY-MM-DD, such as 2026-12-01, ";
  const Case cases[] = {
      {{"--colour"}, 2, usage},
      {{"a", "b"}, 1, "slate-scores: no folder, file or class folder a\n"},
      {{"--open"}, 2, usage},
      {{"--csv", "--open"}, 2, usage},
      {{"--class"}, 2, usage},
      {{"--since"}, 2, usage},
      {{"--since", "2026-02-29"}, 2, notADay + "not \"2026-02-29\"\n"},
      {{"--since=20 Dec 2026"}, 2, notADay + "not \"20 Dec 2026\"\n"},
      {{"--since", "2026-1-5", folder_.file("absent")}, 2, notADay + "not \"2026-1-5\"\n"},
      {{folder_.file("absent")}, 1, "slate-scores: no folder " + folder_.file("absent") + "\n"},
      // A letter stays; a C1 control and a right-to-left override are escaped.
      {{folder_.file("Zo\xC3\xAB\xC2\x9B\xE2\x80\xAE")},
       1,
       "slate-scores: no folder " + folder_.file("Zo\xC3\xAB") + "\\u009B\\u202E\n"},
  };
  for (const Case& c : cases) {
    const auto run = runReport(folder_.path(), c.args);
    EXPECT_EQ(run.exitStatus, c.status) << c.args[0];
    EXPECT_EQ(run.err, c.err) << c.args[0];
  }
  // Asked for, the usage is the answer: on standard output, with what each
  // form does, and nothing is read.
  for (const char* help : {"--help", "-h"}) {
    const auto run = runReport(folder_.path(), {"--csv", help, folder_.file("absent")});
    EXPECT_EQ(run.exitStatus, 0) << help;
    EXPECT_EQ(run.err, "") << help;
    EXPECT_TRUE(run.out.starts_with(usage)) << run.out;
    EXPECT_NE(run.out.find("\n  --open "), std::string::npos) << run.out;
  }
}

// Files no class could fill, which any account that may write the score
// file can make: a sparse one of gigabytes (its hole costs no disk) and one
// of hundreds of thousands of records that hold no typed text. Each is read
// in bounded memory, whatever the output: the first's few pupils with one
// note for its records of zero bytes, the second refused in one line that
// names it. A report past the ceiling is stopped before it takes more.
TEST_F(ReportTest, AFileNoClassCouldFillIsReportedInBoundedMemory) {
  constexpr long kCeiling_kB = 100 * 1024;
  const std::string zeros(32, '0');
  const fs::path sparse = folder_.path() / "sparse";
  fs::create_directory(sparse);
  {
    const long middle = 39'768'215;  // about 2 GB in
    std::ofstream file(sparse / "Scores.DAT", std::ios::binary);
    file << scoreRecord("Room 4", "Ann", zeros) << scoreRecord("Room 4", "Bo", zeros);
    file.seekp(middle * kScoreRecordLength);
    file << scoreRecord("Room 4", "Cy", "05xx" + std::string(28, '0'));
  }
  fs::resize_file(sparse / "Scores.DAT", 4ull << 30);
  // The hole is passed over, never read: a lock another program holds in
  // it does not hold the report back.
  const int inTheHole = open((sparse / "Scores.DAT").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(inTheHole, 0);
  struct flock held {};
  held.l_type = F_WRLCK;
  held.l_whence = SEEK_SET;
  held.l_start = 3ll << 30;
  held.l_len = kScoreRecordLength;
  ASSERT_EQ(fcntl(inTheHole, F_OFD_SETLK, &held), 0);
  const fs::path absurd = folder_.path() / "absurd";
  fs::create_directory(absurd);
  {
    std::string bytes(400'000 * kScoreRecordLength, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(1 + i % 251);
    std::ofstream(absurd / "Scores.DAT", std::ios::binary) << bytes;
  }

  const std::string notes =
      "Notes on the file:\n"
      "  record 39768216: the counts are not digits; shown as read\n"
      "  79,536,429 records of only zero bytes, no pupil, the first record 3; not shown\n";
  const std::string refusal = "slate-scores: not reporting score file " +
                              (absurd / "Scores.DAT").string() +
                              ": it holds more than 10,000 pupils' records, far more than any "
                              "class\n";
  const std::string pdf = folder_.file("report.pdf");
  for (const std::string output : {"", "--csv", "--pdf"}) {
    std::vector<std::string> args{sparse.string()};
    if (output == "--pdf") args.insert(args.begin(), {output, pdf});
    if (output == "--csv") args.insert(args.begin(), output);
    const auto fromSparse = runReport(folder_.path(), args, {}, kCeiling_kB);
    ASSERT_EQ(fromSparse.exitStatus, 0) << output << fromSparse.err;
    EXPECT_LT(fromSparse.peak_kB, kCeiling_kB) << output;
    if (output.empty()) {
      EXPECT_TRUE(fromSparse.out.ends_with(notes)) << fromSparse.out;
      for (const char* pupil : {"\nAnn  ", "\nBo  ", "\nCy  "}) {
        EXPECT_NE(fromSparse.out.find(pupil), std::string::npos) << pupil;
      }
    } else if (output == "--csv") {
      EXPECT_EQ(std::count(fromSparse.out.begin(), fromSparse.out.end(), '\n'), 4);
      EXPECT_NE(fromSparse.err.find("79,536,429 records of only zero bytes"), std::string::npos);
    } else {
      EXPECT_EQ(fromSparse.out, "Saved the report as " + pdf + "\n");
    }

    args.back() = absurd.string();
    const auto fromAbsurd = runReport(folder_.path(), args, {}, kCeiling_kB);
    EXPECT_EQ(fromAbsurd.exitStatus, 1) << output;
    EXPECT_LT(fromAbsurd.peak_kB, kCeiling_kB) << output;
    EXPECT_EQ(fromAbsurd.out, "") << output;
    EXPECT_EQ(fromAbsurd.err, refusal) << output;
  }
  close(inTheHole);
}

TEST(CsvField, AFormulaStartBecomesTextAndTheFieldIsQuotedAsCsvNeeds) {
  const std::pair<std::string, std::string> cases[] = {
      {"Ann", "Ann"},
      {"", ""},
      {"4", "4"},
      {"Mrs Abernethy 5", "Mrs Abernethy 5"},
      {"a=b-c", "a=b-c"},
      {"=1+1", "'=1+1"},
      {"+SUM(1)", "'+SUM(1)"},
      {"-2+3", "'-2+3"},
      {"@SUM(A", "'@SUM(A"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},
      {"=1,2", "\"'=1,2\""},
      {"=\"a\"", "\"'=\"\"a\"\"\""},
      {"a,b", "\"a,b\""},
      {" x", "\" x\""},
      {"x ", "\"x \""},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(csvField(text), field) << text;
}

TEST(ScoreTable, EachKindOfDamageIsNotedForItsRecordAndTheRecordStillShown) {
  const std::string zeros(32, '0');
  struct Case {
    std::string record;
    std::string note;  // "" for none
  };
  const Case cases[] = {
      {scoreRecord("Room 4", "Ann", zeros), ""},
      // The letters menu1 takes above 127: 4ö, Zoë.
      {scoreRecord("4\x94", "Zo\x89", zeros), ""},
      {scoreRecord("Room 4", "Bo", "05xx" + std::string(28, '0')),
       "record 1: the counts are not digits; shown as read"},
      {scoreRecord("Room 4", "Bo", "0506" + std::string(28, '0')),
       "record 1: more right answers than tries; shown as read"},
      {scoreRecord("Room\x01", "Bo", zeros),
       "record 1: the class or name holds characters nobody can type; shown as ?"},
      {scoreRecord("Room 4", "Bo\xc4", zeros),
       "record 1: the class or name holds characters nobody can type; shown as ?"},
      {scoreRecord("Room 4", "Bo", zeros).substr(0, 20),
       "record 1: cut short at 20 of 54 bytes; shown as read"},
  };
  for (const Case& c : cases) {
    const ScoreTable table = scoreTableOf({c.record});
    ASSERT_EQ(table.pupils.size(), 1u) << c.note;
    if (c.note.empty()) {
      EXPECT_TRUE(table.notes.empty());
    } else {
      ASSERT_EQ(table.notes.size(), 1u) << c.note;
      EXPECT_EQ(table.notes[0], c.note);
    }
  }
  EXPECT_EQ(scoreTableOf({scoreRecord("Room\x01", "Bo", zeros)}).pupils[0].className, "Room?");
  // A box-drawing byte is no letter; the letters stay the bytes they were.
  const ScoreTable boxed = scoreTableOf({scoreRecord("4\x94", "Bo\xc4\x89", zeros)});
  EXPECT_EQ(boxed.pupils[0].className, "4\x94");
  EXPECT_EQ(boxed.pupils[0].name, "Bo?\x89");
}

// The notes stay few however damaged the file: the first hundred damaged
// records one by one, then a count; records of zero bytes, read or passed
// over as a hole, in one note.
TEST(ScoreTable, PastAHundredDamagedRecordsTheRestAreCountedAndZeroRecordsSummed) {
  const std::string damagedCounts = "05xx" + std::string(28, '0');
  const std::string emptyRecord(kScoreRecordLength, '\0');
  ScoreTableBuilder builder("Scores.DAT");
  for (long n = 1; n <= 150; ++n) {
    builder.add(n, scoreRecord("Room 4", "P" + std::to_string(n), damagedCounts));
  }
  builder.add(151, emptyRecord);
  builder.add(160, scoreRecord("Room 4", "Zoe", std::string(32, '0')));  // 152-159 a hole
  const ScoreTable table = std::move(builder).finish(170);               // 161-170 a hole
  EXPECT_EQ(table.pupils.size(), 151u);
  ASSERT_EQ(table.notes.size(), 102u);
  EXPECT_EQ(table.notes[0], "record 1: the counts are not digits; shown as read");
  EXPECT_EQ(table.notes[99], "record 100: the counts are not digits; shown as read");
  EXPECT_EQ(table.notes[100], "and 50 more damaged records");
  EXPECT_EQ(table.notes[101],
            "19 records of only zero bytes, no pupil, the first record 151; "
            "not shown");

  EXPECT_EQ(scoreTableOf({scoreRecord("Room 4", "Ann", std::string(32, '0')), emptyRecord}).notes,
            std::vector<std::string>{"record 2: only zero bytes, no pupil; not shown"});
}

TEST(ScoreTable, StatusesAndPercentagesAreThePrograms) {
  struct Case {
    int tried;
    int right;
    int percent;
    const char* status;
  };
  // Fewer than 5 tries is "started" whatever the score; from 5 on, 80 percent is needed for "on
  // track". The percentage is rounded but the status is not judged by the rounded figure: 79 of 99
  // is 79.8, shown as 80, and still "needs practice". With no tries the percentage is 0, so
  // nothing is divided by zero.
  const Case cases[] = {{0, 0, 0, "not tried yet"}, {4, 1, 25, "started"},
                        {5, 4, 80, "on track"},     {5, 3, 60, "needs practice"},
                        {3, 2, 67, "started"},      {99, 79, 80, "needs practice"}};
  for (const Case& c : cases) {
    const OptionResult result{c.tried, c.right};
    EXPECT_EQ(percentRight(result), c.percent) << c.tried << "/" << c.right;
    EXPECT_EQ(statusText(result), c.status) << c.tried << "/" << c.right;
  }
}

}  // namespace
}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// slate-scores with a history beside the score file: a class over four
// weeks (tests/scores/data/progress) where Anna improves, Bo is stuck, Cy
// stopped, Dee never started, and a pupil of another class has a name that
// is markup. The report's day is 20 Dec 2026 (report_run.h). Each output is
// read back by what a teacher would open it with: the table as text, the
// CSV by Python's csv module, the PDF by pdftotext, the HTML by Python's
// html.parser and its SVG by xml.etree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "common/drill/score_file.h"
#include "scores/report_run.h"
#include "support/pdf_tools.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using test::readTextFile;
using test::runReport;

const fs::path kProgress = SLATE_TEST_DATA_DIR "/progress";

class ProgressTest : public testing::Test {
 protected:
  void SetUp() override { fs::copy(kProgress, class_); }

  // What python3 prints running the script on the file.
  std::string python(const std::string& script, const fs::path& file) {
    std::ofstream(folder_.path() / "read.py") << script;
    return test::commandOutput("python3 '" + folder_.file("read.py") + "' '" + file.string() +
                               "' 2>&1");
  }

  // The block of the text from the line that begins with start up to the
  // next line that begins as end does.
  static std::string section(const std::string& text, const std::string& start,
                             const std::string& end) {
    const std::size_t from = text.find(start);
    if (from == std::string::npos) return "[no " + start + "]";
    return text.substr(from, text.find(end, from + start.size()) - from);
  }

  test::ScratchFolder folder_;
  fs::path class_ = folder_.path() / "class";
};

// The summary says the rule and names who it finds: Bo by his last three
// drills, with their figures, and Cy by the days since his last; Anna, who
// improved, is not among them but goes up; Dee has no drill at all. Each
// pupil's drills follow by date, then the facts and the kinds of borrowing;
// the latest results are the score file's table as it always was.
TEST_F(ProgressTest, TheTableSaysWhoNeedsHelpByTheRuleWhoHasNotStartedAndEachTrend) {
  const auto run = runReport(folder_.path(), {class_.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(section(run.out, "Class summary", "\nClass 5A"),
            "Class summary 20 Dec 2026\n"
            "Every drill in the history.\n"
            "Needs help now: the last 3 scored drills of an option all under 80 %, or no drill "
            "in the 14 days before the report's date.\n"
            "\n"
            "Class 4B\n"
            "  Needs help now:\n"
            "    Bo      Column subtraction, Step-by-Step Problems: the last 3 scored drills under "
            "80 % (40% 60% 60%)\n"
            "    Cy      no drill for 19 days (the last on 2026-12-01)\n"
            "  Not started: Dee\n"
            "  Going up:\n"
            "    Anna    Subtraction facts, Digits only: 40% 60% 80% 100% 100%\n"
            "    Cy      Subtraction facts, Picture problems: 80% 100%\n");
  EXPECT_NE(run.out.find("Class 5A\n  Needs help now: nobody\n  Not started: nobody\n"),
            std::string::npos);

  // The score file's own table, whole, after the summary.
  fs::remove(class_ / "History.tsv");
  const auto latest = runReport(folder_.path(), {class_.string()});
  ASSERT_EQ(latest.exitStatus, 0) << latest.err;
  EXPECT_NE(run.out.find("\n\n" + latest.out + "\nDrills, Class 4B\n"), std::string::npos)
      << run.out;

  EXPECT_EQ(section(run.out, "\nAnna\n", "\nBo\n"),
            "\nAnna\n"
            "  23 Nov 2026 10:02  Subtraction facts   Digits only            2/5 40%\n"
            "  30 Nov 2026 10:03  Subtraction facts   Digits only            3/5 60%\n"
            "  1 Dec 2026 11:15   Subtraction facts   Counting back          practised\n"
            "  7 Dec 2026 10:01   Subtraction facts   Digits only            4/5 80%\n"
            "  14 Dec 2026 10:04  Subtraction facts   Digits only            5/5 100%\n"
            "  18 Dec 2026 09:58  Subtraction facts   Digits only            5/5 100%\n"
            "  Trend, Subtraction facts, Digits only: up (40% 60% 80% 100% 100%)\n");
  EXPECT_NE(run.out.find("  Trend, Column subtraction, Step-by-Step Problems: down (80% 40% 60% "
                         "60%)\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("  13      .     .     .     .     .     .     .   4/8     .\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("  Missed most: 13-8 (4 of 8), 14-6 (2 of 5), 12-5 (1 of 1), 12-7 (1 of "
                         "6)\n"),
            std::string::npos);
  EXPECT_EQ(section(run.out, "  no borrow", "\n\nDrills"),
            "  no borrow                      0 of 8  0% wrong\n"
            "  one borrow                     1 of 4  25% wrong\n"
            "  borrows in several columns     3 of 4  75% wrong\n"
            "  a borrow across a zero         4 of 4  100% wrong");
  // The damaged line is noted by its number, as the score file's records are.
  EXPECT_TRUE(
      run.out.ends_with("\nNotes on the history:\n"
                        "  history line 10: unknown program; passed over\n"))
      << run.out;
}

// --since leaves out the drills before the day, from the lists, the trends
// and the rule's drills alike; the rule's days since a pupil's last drill
// still look at the whole history. --class keeps one class, in the score
// file's table too.
TEST_F(ProgressTest, SinceAndClassNarrowTheReport) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> shown;
    std::vector<std::string> left;
  } const cases[] = {
      {{"--since", "2026-12-07"},
       {"Drills from 2026-12-07 on.\n", "    Cy      no drill for 19 days",
        "  Trend, Subtraction facts, Digits only: up (80% 100% 100%)\n",
        "Cy\n  no drill in the time the report covers\n",
        "  Trend, Column subtraction, Step-by-Step Problems: steady (60% 60%)\n"},
       {"Bo      Column subtraction, Step", "23 Nov 2026", "1 Dec 2026", "2/5 40%"}},
      {{"--since=2026-12-19"},
       {"19 Dec 2026 14:00", "Anna\n  no drill in the time the report covers\n"},
       {"18 Dec 2026"}},
      {{"--class", "5A"},
       {"Every drill in the history, Class 5A.\n", "Class 5A     ", "\nEve     Column",
        "\nDrills, Class 5A\n"},
       {"Class 4B", "Anna", "Dee"}},
      {{"--class", "4B", "--since", "2026-12-15"},
       {"Drills from 2026-12-15 on, Class 4B.\n", "  Not started: Dee\n"},
       {"Class 5A", "Eve"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back(class_.string());
    const auto run = runReport(folder_.path(), args);
    ASSERT_EQ(run.exitStatus, 0) << c.args[0] << run.err;
    for (const std::string& text : c.shown)
      EXPECT_NE(run.out.find(text), std::string::npos) << c.args[0] << ": " << text << run.out;
    for (const std::string& text : c.left)
      EXPECT_EQ(run.out.find(text), std::string::npos) << c.args[0] << ": " << text << run.out;
  }
  // The score file's CSV keeps only the class too.
  const auto csv = runReport(folder_.path(), {"--csv", "--class", "5A", class_.string()});
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 3) << csv.out;
}

// One row per drill, read back by Python's csv module: the fields whole (a
// name with a quote in it too), the problems and the id as the history file
// holds them, the damaged line noted on standard error; the filters apply.
TEST_F(ProgressTest, TheHistoryCsvHasARowPerDrillAsThePythonCsvModuleReadsIt) {
  const std::string check = R"(import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))
lines = [l.rstrip('\n').split('\t') for l in open(sys.argv[2], encoding='utf-8')][2:]
lines = [l for l in lines if l[3] != 'gridpage']
print(len(rows), sorted({len(r) for r in rows}))
print('|'.join(rows[0]))
print('|'.join(rows[1][:9]))
print([r[2] for r in rows[1:] if r[1] == '5A'])
print(all(r[9] == l[7] and r[10] == l[8] and r[0] == l[0] for r, l in zip(rows[1:], lines)))
)";
  // A name that a CSV field must quote.
  std::ofstream(class_ / "History.tsv", std::ios::app)
      << "2026-12-19 15:00:00\t5A\tLi, \"Q\tquizzer\t2\t\t\t12-5=7:right\t00000000000000aa\n";
  const auto run = runReport(folder_.path(), {"--history-csv", class_.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.err, "history line 10: unknown program; passed over\n");
  std::ofstream(folder_.path() / "history.csv", std::ios::binary) << run.out;
  std::ofstream(folder_.path() / "read.py") << check;
  EXPECT_EQ(test::commandOutput("python3 '" + folder_.file("read.py") + "' '" +
                                folder_.file("history.csv") + "' '" +
                                (class_ / "History.tsv").string() + "' 2>&1"),
            "17 [11]\n"
            "ended|class|name|program|option|option name|right|tried|percent|problems|id\n"
            "2026-11-23 10:02:11|4B|Anna|quizzer|4|Digits only|2|5|40\n"
            "['Eve', '<b>&\"Z', 'Li, \"Q']\n"
            "True\n");

  const auto narrowed = runReport(
      folder_.path(), {"--history-csv", "--since", "2026-12-15", "--class", "4B", class_.string()});
  ASSERT_EQ(narrowed.exitStatus, 0) << narrowed.err;
  EXPECT_EQ(narrowed.out.substr(narrowed.out.find('\n') + 1),
            "2026-12-18 09:58:30,4B,Anna,quizzer,4,Digits only,5,5,100,13-8=5:right 12-7=5:right "
            "8-5=3:right 14-6=8:right 11-2=9:right,883460a26c078b5f\r\n"
            "2026-12-15 13:22:10,4B,Bo,borrower,3,Step-by-Step Problems,3,5,60,96-54=42:right "
            "73-46=27:right 831-297=544:wrong 402-165=247:wrong 77-35=42:right,"
            "86dc0380a44ed899\r\n");
}

// The PDF begins with the summary, keeps the score file's pages, and draws
// each class's facts grid and its pupils' charts with their labels.
TEST_F(ProgressTest, ThePdfHasTheSummaryFirstThenTheTableTheGridAndTheCharts) {
  if (!test::havePdfTools()) GTEST_SKIP() << "no pdftotext";
  const fs::path pdf = folder_.path() / "report.pdf";
  const auto run = runReport(folder_.path(), {"--pdf", pdf.string(), class_.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const std::string summary = test::pdfPageText(pdf, 1);
  EXPECT_NE(summary.find("Needs help now: the last 3 scored drills of an option all under 80 %"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("Cy no drill for 19 days"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Not started: Dee"), std::string::npos) << summary;
  EXPECT_NE(test::pdfPageText(pdf, 2).find("Class 4B 20 Dec 2026"), std::string::npos);
  EXPECT_NE(test::pdfPageText(pdf, 3).find("Class 5A 20 Dec 2026"), std::string::npos);
  const std::string facts = test::pdfPageText(pdf, 4);
  EXPECT_NE(facts.find("Facts and borrowing, Class 4B"), std::string::npos) << facts;
  EXPECT_NE(facts.find("4/8"), std::string::npos) << facts;
  EXPECT_NE(facts.find("a borrow across a zero 4 of 4"), std::string::npos) << facts;
  const std::string charts = test::pdfPageText(pdf, 5);
  EXPECT_NE(charts.find("Progress, Class 4B"), std::string::npos) << charts;
  EXPECT_NE(charts.find("Trend: Digits only up 40% 60% 80% 100% 100%"), std::string::npos)
      << charts;
  EXPECT_NE(charts.find("Trend: Step-by-Step Problems down 80% 40% 60% 60%"), std::string::npos);
  // Two drills' bars are narrower than their two days: the days stay apart.
  const std::string boxes = test::pdfPageBoxes(pdf, 5);
  const test::PdfWordBox first = test::pdfWordBox(boxes, "2026-11-20");
  const test::PdfWordBox last = test::pdfWordBox(boxes, "2026-12-01");
  ASSERT_GT(first.xMax, 0) << boxes;
  EXPECT_LT(first.xMax, last.xMin);
  const std::string drills = test::pdfPageText(pdf, 6);
  EXPECT_NE(drills.find("Drills, Class 4B"), std::string::npos) << drills;
  const int pages = test::pdfPageCount(pdf);
  EXPECT_EQ(pages, 10);
  EXPECT_NE(test::pdfPageText(pdf, pages).find("history line 10: unknown program"),
            std::string::npos);
}

// The page parsed as a browser would: each pupil's bars carry their
// percentages in order, the grid's cells and the borrowing bars their
// counts, the summary its names; a name that is markup stays text; no
// script and nothing fetched; every chart is well-formed SVG.
TEST_F(ProgressTest, TheHtmlPageCarriesTheChartsValuesAndEscapesEveryName) {
  const std::string parse = R"(import sys, re, xml.etree.ElementTree as ET
from html.parser import HTMLParser
page = open(sys.argv[1], encoding='utf-8').read()
class Reader(HTMLParser):
    def __init__(self):
        super().__init__(); self.pupil = None; self.bars = {}; self.facts = {}; self.kinds = []
        self.help = []; self.trends = []; self.fetches = []; self.tags = set(); self.texts = []
    def handle_starttag(self, tag, attrs):
        a = dict(attrs); self.tags.add(tag)
        self.fetches += [k for k in a if k in ('src', 'href')]
        if tag == 'article': self.pupil = a['data-name']; self.bars[self.pupil] = []
        if tag == 'rect' and a.get('class') == 'bar' and 'data-percent' in a:
            self.bars[self.pupil].append(int(a['data-percent']))
        if tag == 'rect' and 'data-kind' in a: self.kinds.append((a['data-kind'], a['data-wrong'], a['data-tried']))
        if tag == 'td' and 'data-fact' in a and int(a['data-wrong']) > 1:
            self.facts[a['data-fact']] = a['data-wrong'] + '/' + a['data-tried']
        if tag == 'li' and 'data-pupil' in a: self.help.append(a['data-pupil'])
        if tag == 'p' and 'data-trend' in a: self.trends.append((self.pupil, a['data-trend']))
    def handle_data(self, data):
        if '<' in data: self.texts.append(data.strip())
r = Reader(); r.feed(page)
print(r.bars)
print(r.facts, r.kinds)
print(r.help, r.trends)
print('script' in r.tags, r.fetches, r.texts)
svgs = re.findall(r'<svg.*?</svg>', page, re.S)
print(len(svgs), all(ET.fromstring(s) is not None for s in svgs))
)";
  const fs::path html = folder_.path() / "report.html";
  const auto run = runReport(folder_.path(), {"--html", html.string(), class_.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "Saved the report as " + html.string() + "\n");
  EXPECT_EQ(python(parse, html),
            "{'Anna': [40, 60, 80, 100, 100], 'Bo': [80, 40, 60, 60], 'Cy': [80, 100], "
            "'<b>&\"Z': [67], 'Eve': [67]}\n"
            "{'13-8': '4/8', '14-6': '2/5'} [('no borrow', '0', '8'), ('one borrow', '1', '4'), "
            "('borrows in several columns', '3', '4'), ('a borrow across a zero', '4', '4'), "
            "('no borrow', '0', '1'), ('one borrow', '0', '1'), ('borrows in several columns', "
            "'0', '0'), ('a borrow across a zero', '1', '1')]\n"
            "['Bo', 'Cy'] [('Anna', 'up'), ('Bo', 'down'), ('Cy', 'up'), ('<b>&\"Z', 'one drill'), "
            "('Eve', 'one drill')]\n"
            "False [] ['<b>&\"Z', '<b>&\"Z']\n"
            "7 True\n");
  const std::string page = readTextFile(html);
  EXPECT_EQ(page.find("<b>&"), std::string::npos);
  EXPECT_NE(page.find("&lt;b&gt;&amp;&quot;Z"), std::string::npos);
  EXPECT_NE(page.find("@media print"), std::string::npos);
}

// Without a file named, the page is a new file in the documents folder's
// slate/, as the PDF is; without a history it says so and still shows the
// score file's results.
TEST_F(ProgressTest, WithoutAFileTheHtmlGoesToTheDocumentsFolderAndSaysWhenThereIsNoHistory) {
  const fs::path documents = folder_.path() / "documents";
  const fs::path made = documents / "slate" / "slate-scores-2026-12-20-000000.html";
  fs::remove(class_ / "History.tsv");
  const auto run = runReport(folder_.path(), {"--html", class_.string()},
                             {{"XDG_DOCUMENTS_DIR", documents.string()}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "Saved the report as " + made.string() + "\n");
  const std::string page = readTextFile(made);
  EXPECT_NE(page.find("No history yet"), std::string::npos);
  EXPECT_NE(page.find("<td>Dee</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>3/5 60% needs practice</td>"), std::string::npos) << page;
}

// A history far longer than any class makes, of long lines: read a block at
// a time, its lines never held, each pupil keeping only the drills'
// counts. The table (which lists every drill) and the history CSV stay
// under a ceiling that holding the file's lines would pass.
TEST_F(ProgressTest, AHugeHistoryIsReadInBoundedMemory) {
#ifdef __SANITIZE_ADDRESS__
  // The address sanitizer holds freed memory back, so its build can say
  // nothing of the report's.
  constexpr long kCeiling_kB = std::numeric_limits<long>::max();
#else
  constexpr long kCeiling_kB = 45 * 1024;
#endif
  constexpr int kLines = 60'000;
  {
    std::ofstream file(class_ / "History.tsv", std::ios::binary | std::ios::app);
    std::string problems;
    for (int i = 0; i < 20; ++i)
      problems += (i ? " " : "") + std::string("90000-12345=77655:right");
    for (int i = 0; i < kLines; ++i) {
      file << "2026-12-1" << i % 10 << " 10:00:00\t4B\tP" << i % 50 << "\tborrower\t4\t20\t20\t"
           << problems << "\t0123456789abcdef\n";
    }
  }
  ASSERT_GT(fs::file_size(class_ / "History.tsv"), 30u * 1024 * 1024);
  for (const std::string output : {"", "--history-csv"}) {
    std::vector<std::string> args{class_.string()};
    if (!output.empty()) args.insert(args.begin(), output);
    const auto run = runReport(folder_.path(), args, {}, kCeiling_kB);
    ASSERT_EQ(run.exitStatus, 0) << output << run.err;
    EXPECT_LT(run.peak_kB, kCeiling_kB) << output;
    EXPECT_GT(std::count(run.out.begin(), run.out.end(), '\n'), kLines) << output;
  }
}

}  // namespace
}  // namespace slate

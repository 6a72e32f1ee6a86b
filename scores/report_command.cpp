// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/report_command.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/class_folder/folder_url.h"
#include "common/class_report/class_report.h"
#include "common/class_report/history_csv.h"
#include "common/class_report/history_reading.h"
#include "common/class_report/report_html.h"
#include "common/class_report/report_text.h"
#include "common/class_report/score_table.h"
#include "common/drill/score_file.h"
#include "common/history/history_file.h"
#include "common/platform/errors.h"
#include "common/printing/pdf_file.h"
#include "common/printing/pdf_render.h"
#include "common/printing/printing_module.h"
#include "common/printing_core/page_layout.h"
#include "common/printing_core/print_setup.h"
#include "common/settings/environment.h"
#include "common/settings/setting_reader.h"
#include "common/system/date_text.h"
#include "common/system/wall_clock.h"
#include "common/system/whole_file.h"
#include "common/text/error_text.h"
#include "scores/desktop_message.h"
#include "scores/report_layout.h"
#include "scores/report_pdf.h"
#include "scores/report_sources.h"
#include "scores/viewer.h"

namespace slate {

namespace {

constexpr std::string_view kProgram = "slate-scores";
constexpr std::string_view kUsage =
    "usage: slate-scores [--csv | --history-csv | --pdf [FILE.pdf] [--open] |\n"
    "                     --html [FILE.html] [--open] | --print]\n"
    "                    [--since YYYY-MM-DD] [--class NAME] [FOLDER_OR_URL_OR_FILE...]\n";
constexpr std::string_view kHelp =
    "The class's latest drill results, from the score file, and their progress,\n"
    "from the history beside it (neither is ever changed):\n"
    "  (no option)        a summary of who needs help, a table by class, then name,\n"
    "                     and each pupil's drills\n"
    "  --csv              the table as CSV, for a spreadsheet\n"
    "  --history-csv      every drill of the history as CSV, one row each\n"
    "  --pdf [FILE.pdf]   a class report as PDF: FILE.pdf, else a new file in the\n"
    "                     documents folder's slate/\n"
    "  --html [FILE.html] the class report as one HTML page with its charts:\n"
    "                     FILE.html, else a new file in the documents folder's slate/\n"
    "  --open             with --pdf or --html: open it in the desktop's viewer or\n"
    "                     browser; a failure is shown on the desktop too\n"
    "  --print            the report to the printer, as the worksheets go\n"
    "                     (SLATE_PRINTER)\n"
    "  --since YYYY-MM-DD only the drills from that day on\n"
    "  --class NAME       only that class (as the pupils typed it)\n"
    "  --help             this text\n"
    "FOLDER holds Scores.DAT and History.tsv. Without one: SLATE_SCORES_DIR, else a\n"
    "slate.conf's class-folder, else $XDG_DATA_HOME/slate (~/.local/share/slate),\n"
    "where slate keeps them. Several folders, files (Scores.DAT, History.tsv) and\n"
    "class folders on a server (http:// or https://) are merged into one class:\n"
    "every drill once, each pupil's latest results by the histories' dates.\n";

enum class Output { Table, Csv, HistoryCsv, Pdf, Html, Print };

struct Command {
  Output output = Output::Table;
  std::string path;  // "" for a new file in the documents folder
  bool open = false;
  ReportFilter filter;
  std::string badDate;  // a --since that names no day
  std::string folder;
  bool folderGiven = false;
  bool help = false;
  // Every folder, file or URL named; merged first when there are several
  // (report_sources.h).
  std::vector<std::string> sources;
};

// A date it cannot read is today's, as it always was for the report.
std::string setting(Setting id) {
  return SettingReader(fromEnvironment, SettingReader::OnBad::ignore).text(id);
}

// A message names folders, files and queues from outside: one line of
// printable text, on standard error or (what the teacher asked for) output.
void sayLine(std::ostream& out, std::string_view message) {
  out << oneLine(message) << std::endl;
}

bool endsWith(std::string_view text, std::string_view extension) {
  if (text.size() < extension.size()) return false;
  std::string end(text.substr(text.size() - extension.size()));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == extension;
}

// An option that names a file of its kind: "--pdf FILE.pdf" or "--pdf=FILE".
void takeFile(int argc, char** argv, int& i, std::string_view option,
              std::initializer_list<std::string_view> extensions, std::string& path) {
  const std::string_view arg = argv[i];
  if (arg.size() > option.size() && arg[option.size()] == '=') {
    path = std::string(arg.substr(option.size() + 1));
    return;
  }
  if (i + 1 >= argc) return;
  for (const std::string_view extension : extensions) {
    if (endsWith(argv[i + 1], extension)) {
      path = argv[++i];
      return;
    }
  }
}

bool isOption(std::string_view arg, std::string_view option) {
  return arg == option ||
         (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=');
}

// The value of "--since DATE" or "--since=DATE"; nothing when none follows.
std::optional<std::string> valueOf(int argc, char** argv, int& i, std::string_view option) {
  const std::string_view arg = argv[i];
  if (arg.size() > option.size()) return std::string(arg.substr(option.size() + 1));
  if (i + 1 >= argc) return std::nullopt;
  return std::string(argv[++i]);
}

bool parse(int argc, char** argv, Command& command) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      command.help = true;
    } else if (arg == "--csv") {
      command.output = Output::Csv;
    } else if (arg == "--history-csv") {
      command.output = Output::HistoryCsv;
    } else if (arg == "--print") {
      command.output = Output::Print;
    } else if (isOption(arg, "--pdf")) {
      command.output = Output::Pdf;
      takeFile(argc, argv, i, "--pdf", {".pdf"}, command.path);
    } else if (isOption(arg, "--html")) {
      command.output = Output::Html;
      takeFile(argc, argv, i, "--html", {".html", ".htm"}, command.path);
    } else if (arg == "--open") {
      command.open = true;
    } else if (isOption(arg, "--since")) {
      const auto value = valueOf(argc, argv, i, "--since");
      if (!value) return false;
      command.filter.since = parseHistoryDate(*value);
      if (!command.filter.since) command.badDate = *value;
    } else if (isOption(arg, "--class")) {
      const auto value = valueOf(argc, argv, i, "--class");
      if (!value) return false;
      command.filter.className = *value;
    } else if (arg.starts_with("-")) {
      return false;
    } else {
      // The report's sources: one folder as always, or several merged.
      command.sources.emplace_back(arg);
      command.folder = command.sources.front();
      command.folderGiven = true;
    }
  }
  return !command.open || command.output == Output::Pdf || command.output == Output::Html;
}

// Today, or SLATE_DATE ("20 Dec 2026") so a report can be made again alike.
LocalTime now() {
  if (const auto fixed = parseDateText(setting(Setting::Date))) return *fixed;
  return wallTimeNow().local;
}

PrintSetup printSetup() {
  PrintContext context;
  context.program = std::string(kProgram);
  context.now = now;
  context.say = [](const std::string& text) { sayLine(std::cout, text); };
  return printSetupFromEnvironment(context, fromEnvironment);
}

std::vector<PrintedPage> laidOut(const std::string& pages) {
  PageLayout layout;
  layout.feed(pages);
  return layout.finish();
}

// The history as CSV on standard output, a row as each entry is read.
int writeHistoryCsv(const ScoreFile& file, const ReportFilter& filter) {
  const HistoryFile history(file.folder());
  std::cout << historyCsvHeader();
  const auto reading = history.forEachEntry(
      [&](long, const HistoryEntry& entry) { std::cout << historyCsvRow(entry, filter); },
      [&](long line, const std::string& fault) {
        sayLine(std::cerr, "history line " + std::to_string(line) + ": " + fault + "; passed over");
      });
  if (!reading)
    sayLine(std::cerr, "No history yet. There is no history file " + history.path() + ".");
  std::cout.flush();
  return 0;
}

// A file of the report: the path named, else a new file in the documents
// folder's slate/; said, and opened when asked.
void saveReport(const Command& command, const std::string& bytes, std::string_view extension,
                const LocalTime& today) {
  std::string path = command.path;
  if (path.empty()) {
    path = savePdfJob(fallbackPdfFolder(printSetup()), kProgram, today, bytes, extension);
  } else {
    replaceWholeFile(path, bytes, keptFileMode(path), "the report");
  }
  sayLine(std::cout, "Saved the report as " + path);
  if (command.open) openInViewer(path);
}

// slate's own score folder, as desktop/slate-start makes it for the
// programs: $XDG_DATA_HOME/slate, else ~/.local/share/slate.
std::string slatesDataFolder() {
  std::string data = fromEnvironment("XDG_DATA_HOME");
  if (data.empty()) {
    const std::string home = fromEnvironment("HOME");
    if (home.empty()) {
      throw PlatformError(std::string("no score folder: name one, or set ") +
                          settingName(Setting::ScoresDir) + " or HOME");
    }
    data = home + "/.local/share";
  }
  return data + "/slate";
}

// The folder named on the command line, else SLATE_SCORES_DIR, else slate's
// own, where a teacher's pupils' results are whichever way slate was
// started (menu1 started by hand keeps them in its current folder: name it).
ScoreFile scoreFileFor(const Command& command) {
  if (command.folderGiven) {
    struct stat info {};
    if (::stat(command.folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      throw PlatformError("no folder " + command.folder);
    }
    return ScoreFile(command.folder);
  }
  const std::string named = configuredScoresFolder(fromEnvironment);
  // Not made when it is not there: then no pupil has any results yet.
  return named.empty() ? ScoreFile(slatesDataFolder()) : ScoreFile::fromSetting(named);
}

int report(const Command& given) {
  // Several sources, a file or a class folder on a server: merged into one
  // folder first, read as any score folder.
  Command command = given;
  if (command.sources.empty()) {
    const std::string configured = configuredScoresFolder(fromEnvironment);
    if (isClassFolderUrl(configured)) command.sources.push_back(configured);
  }
  std::optional<MergedSources> merged;
  if (sourcesNeedMerging(command.sources)) {
    merged.emplace(command.sources, fromEnvironment);
    command.folder = merged->folder();
    command.folderGiven = true;
  }
  ScoreFile file = scoreFileFor(command);
  if (!file.problem().empty()) throw PlatformError(file.problem());
  file.onLongWait = [](const std::string& text) { sayLine(std::cerr, text); };
  if (command.output == Output::HistoryCsv) return writeHistoryCsv(file, command.filter);
  ScoreTable table;
  if (!readScoreTable(file, table)) {
    sayLine(std::cerr, std::string(kNoResultsYet) + " There is no score file " + file.path() + ".");
  } else if (table.pupils.empty()) {
    // Notes without pupils are about records that hold none.
    sayLine(std::cerr,
            std::string(kNoResultsYet) + " " + file.path() +
                (table.notes.empty() ? " holds no records." : " holds no pupil's records."));
  }
  const LocalTime today = now();
  const std::string date = dateText(today.year, today.month, today.day);
  const ClassReport history = readClassReport(file.folder(), table, today, command.filter);
  // Without a history the report is the score table's alone, as it always was.
  const bool withHistory = history.hasHistory || !history.notes.empty();
  table = tableOfClass(table, command.filter);
  switch (command.output) {
    case Output::Table:
      if (withHistory) {
        std::cout << summaryText(history) << "\n"
                  << reportText(table, date) << historyText(history);
      } else if (!table.pupils.empty() || !table.notes.empty()) {
        std::cout << reportText(table, date);
      }
      return 0;
    case Output::Csv:
      std::cout << reportCsv(table);
      for (const std::string& note : table.notes) sayLine(std::cerr, note);
      return 0;
    case Output::HistoryCsv:
      return 0;
    case Output::Pdf: {
      const PrintSetup setup = printSetup();
      const std::vector<PrintedPage> latest = laidOut(reportPages(table, date));
      saveReport(command,
                 withHistory ? classReportPdf(history, latest, setup.paper)
                             : renderPdf(latest, setup.paper),
                 ".pdf", today);
      return 0;
    }
    case Output::Html:
      saveReport(command, classReportHtml(history, table), ".html", today);
      return 0;
    case Output::Print: {
      const auto backend = makePrinterBackend(setting(Setting::Printer), printSetup());
      backend->write(reportPages(table, date));
      backend->endJob();
      return 0;
    }
  }
  return 0;
}

}  // namespace

int runReportCommand(int argc, char** argv) {
  Command command;
  const bool understood = parse(argc, argv, command);
  if (command.help) {
    std::cout << kUsage << kHelp;
    return 0;
  }
  if (!understood) {
    std::cerr << kUsage;
    return 2;
  }
  if (!command.badDate.empty()) {
    sayLine(std::cerr, std::string(kProgram) + ": --since takes a day as YYYY-MM-DD, such as " +
                           "2026-12-01, not \"" + command.badDate + "\"");
    return 2;
  }
  try {
    return report(command);
  } catch (const std::exception& error) {
    sayLine(std::cerr, std::string(kProgram) + ": " + error.what());
    // The desktop's menu entry asks for --open, and shows no terminal; there
    // the message stands alone, as a sentence.
    if (command.open) {
      std::string sentence = oneLine(error.what());
      if (!sentence.empty()) {
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
      }
      showOnDesktop(sentence + ".");
    }
    return 1;
  }
}

}  // namespace slate

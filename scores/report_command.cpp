// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/report_command.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "common/class_report/score_table.h"
#include "common/drill/score_file.h"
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
#include "scores/viewer.h"

namespace slate {

namespace {

constexpr std::string_view kProgram = "slate-scores";
constexpr std::string_view kUsage =
    "usage: slate-scores [--csv | --pdf [FILE.pdf] [--open] | --print] [FOLDER]\n";
constexpr std::string_view kHelp =
    "The class's latest drill results, from the score file (never changed):\n"
    "  (no option)        a table by class, then name\n"
    "  --csv              the table as CSV, for a spreadsheet\n"
    "  --pdf [FILE.pdf]   a class report as PDF: FILE.pdf, else a new file in the\n"
    "                     documents folder's slate/\n"
    "  --open             with --pdf: open it in the desktop's viewer; a failure is\n"
    "                     shown on the desktop too\n"
    "  --print            the report to the printer, as the worksheets go\n"
    "                     (SLATE_PRINTER)\n"
    "  --help             this text\n"
    "FOLDER holds Scores.DAT. Without one: SLATE_SCORES_DIR, else\n"
    "$XDG_DATA_HOME/slate (~/.local/share/slate), where slate keeps it.\n";

enum class Output { Table, Csv, Pdf, Print };

struct Command {
  Output output = Output::Table;
  std::string pdfPath;  // "" for a new file in the documents folder
  bool open = false;
  std::string folder;
  bool folderGiven = false;
  bool help = false;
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

bool endsWithPdf(std::string_view text) {
  if (text.size() < 4) return false;
  std::string end(text.substr(text.size() - 4));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".pdf";
}

bool parse(int argc, char** argv, Command& command) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      command.help = true;
    } else if (arg == "--csv") {
      command.output = Output::Csv;
    } else if (arg == "--print") {
      command.output = Output::Print;
    } else if (arg == "--pdf" || arg.starts_with("--pdf=")) {
      command.output = Output::Pdf;
      if (arg.starts_with("--pdf=")) {
        command.pdfPath = std::string(arg.substr(6));
      } else if (i + 1 < argc && endsWithPdf(argv[i + 1])) {
        command.pdfPath = argv[++i];
      }
    } else if (arg == "--open") {
      command.open = true;
    } else if (arg.starts_with("-") || command.folderGiven) {
      return false;
    } else {
      command.folder = std::string(arg);
      command.folderGiven = true;
    }
  }
  return !command.open || command.output == Output::Pdf;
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

std::string renderedPdf(const std::string& pages, const PrintSetup& setup) {
  PageLayout layout;
  layout.feed(pages);
  return renderPdf(layout.finish(), setup.paper);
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
  const std::string named = setting(Setting::ScoresDir);
  // Not made when it is not there: then no pupil has any results yet.
  return named.empty() ? ScoreFile(slatesDataFolder()) : ScoreFile::fromSetting(named);
}

int report(const Command& command) {
  ScoreFile file = scoreFileFor(command);
  if (!file.problem().empty()) throw PlatformError(file.problem());
  file.onLongWait = [](const std::string& text) { sayLine(std::cerr, text); };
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
  switch (command.output) {
    case Output::Table:
      if (!table.pupils.empty() || !table.notes.empty()) std::cout << reportText(table, date);
      return 0;
    case Output::Csv:
      std::cout << reportCsv(table);
      for (const std::string& note : table.notes) sayLine(std::cerr, note);
      return 0;
    case Output::Pdf: {
      const PrintSetup setup = printSetup();
      const std::string pdf = renderedPdf(reportPages(table, date), setup);
      std::string path = command.pdfPath;
      if (path.empty()) {
        path = savePdfJob(fallbackPdfFolder(setup), kProgram, today, pdf);
      } else {
        replaceWholeFile(path, pdf, keptFileMode(path), "the report");
      }
      sayLine(std::cout, "Saved the report as " + path);
      if (command.open) openInViewer(path);
      return 0;
    }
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

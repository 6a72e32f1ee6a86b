// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/report_layout.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "common/class_report/csv_field.h"
#include "common/registry/registry.h"
#include "common/text/code_page.h"

namespace slate {

namespace {

constexpr std::size_t kNameWidth = 7;
constexpr std::size_t kProgramWidth = 18;
constexpr std::size_t kCellWidth = 25;  // "20/20 100% needs practice"
constexpr std::size_t kLineWidth =
    kNameWidth + 1 + kProgramWidth + kScoredOptionCount * (2 + kCellWidth);
// Printed lines a page holds under its heading, with room for the margins.
constexpr std::size_t kPageLines = 60;

// The launcher's line for the program.
constexpr std::string_view programTitle(const ProgramFacts& facts) {
  return programEntry(facts.id).menuLabel;
}

constexpr bool headingsFitTheirColumns() {
  for (const ProgramFacts& facts : kProgramFacts) {
    if (programTitle(facts).size() > kProgramWidth) return false;
    for (const ScoredOption& scored : facts.scoredOptions) {
      if (facts.optionName(scored.option).size() > kCellWidth) return false;
    }
  }
  return true;
}
static_assert(headingsFitTheirColumns(), "a longer name would push the columns out of line");

std::string padded(std::string text, std::size_t width) {
  // max() keeps a text longer than the width whole, where resize() alone would cut it; the columns
  // after it then move right.
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string cell(const OptionResult& result) {
  std::string counts;
  std::string percent;
  if (result.tried != 0) {
    counts = std::to_string(result.right) + "/" + std::to_string(result.tried);
    percent = std::to_string(percentRight(result)) + "%";
  }
  char text[64];
  // The fixed widths keep the columns straight: 5 + 1 + 4 + 1 and the 14 letters of "needs
  // practice" make the 25 of kCellWidth. With nothing tried, counts and percent are blank but
  // still take their room.
  std::snprintf(text, sizeof text, "%5s %4s %s", counts.c_str(), percent.c_str(),
                std::string(statusText(result)).c_str());
  return text;
}

std::string classTitle(const std::string& className) {
  return className.empty() ? "No class given" : "Class " + className;
}

// The pupils of each class in turn.
std::vector<std::span<const PupilRow>> classesOf(const ScoreTable& table) {
  std::vector<std::span<const PupilRow>> classes;
  const std::vector<PupilRow>& pupils = table.pupils;
  for (std::size_t start = 0; start < pupils.size();) {
    std::size_t end = start + 1;
    while (end < pupils.size() && pupils[end].className == pupils[start].className) ++end;
    // The spans point into table.pupils, so they hold only while the table lives and its rows are
    // not moved.
    classes.emplace_back(pupils.data() + start, end - start);
    start = end;
  }
  return classes;
}

void appendLine(std::string& out, const std::string& line, const char* end) {
  out += withoutTrailingBlanks(line);
  out += end;
}

}  // namespace

std::vector<std::string> classHeading(const std::string& className, const std::string& date,
                                      bool continued) {
  const std::string title = classTitle(className) + (continued ? " (continued)" : "");
  std::string top = padded(title, kLineWidth - date.size() - 1) + " " + date;
  std::vector<std::string> lines{top, "", padded("Name", kNameWidth + 1) + "Program"};
  // Each program's own names over its results.
  for (const ProgramFacts& facts : kProgramFacts) {
    std::string heads =
        padded("", kNameWidth + 1) + padded(std::string(programTitle(facts)), kProgramWidth);
    for (const ScoredOption& scored : facts.scoredOptions)
      heads += "  " + padded(std::string(facts.optionName(scored.option)), kCellWidth);
    lines.push_back(heads);
  }
  std::string rule = std::string(kNameWidth, '-') + " " + std::string(kProgramWidth, '-');
  for (std::size_t o = 0; o < kScoredOptionCount; ++o) rule += "  " + std::string(kCellWidth, '-');
  lines.push_back(rule);
  return lines;
}

std::vector<std::string> pupilLines(const PupilRow& pupil) {
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < kProgramFacts.size(); ++p) {
    std::string line = padded(p == 0 ? pupil.name : "", kNameWidth + 1) +
                       padded(std::string(programTitle(kProgramFacts[p])), kProgramWidth);
    for (const OptionResult& result : pupil.results[p])
      line += "  " + padded(cell(result), kCellWidth);
    lines.push_back(line);
  }
  return lines;
}

std::string reportText(const ScoreTable& table, const std::string& date) {
  std::string out;
  if (table.pupils.empty()) out += std::string(kNoResultsYet) + "\n";
  bool first = true;
  for (const auto& pupils : classesOf(table)) {
    if (!first) out += "\n";
    first = false;
    for (const std::string& line : classHeading(pupils.front().className, date))
      appendLine(out, line, "\n");
    for (const PupilRow& pupil : pupils) {
      for (const std::string& line : pupilLines(pupil)) appendLine(out, line, "\n");
    }
  }
  if (!table.notes.empty()) {
    out += "\nNotes on the file:\n";
    for (const std::string& note : table.notes) out += "  " + note + "\n";
  }
  // Laid out in code page bytes, a column each; the terminal reads UTF-8.
  return codePageToUtf8(out);
}

std::string reportPages(const ScoreTable& table, const std::string& date) {
  std::vector<std::vector<std::string>> pages;
  for (const auto& pupils : classesOf(table)) {
    std::vector<std::string> page;
    for (const PupilRow& pupil : pupils) {
      // The 2 is the number of lines pupilLines() gives and must follow it, so that a pupil is not
      // split over two pages. The three heading lines count too: 3 + 2 * 28 = 59, so the 29th
      // pupil of a class starts a new page.
      if (page.empty() || page.size() + 2 > kPageLines) {
        // Read before the move below, which leaves the contents of page unspecified.
        const bool continued = !page.empty();
        if (continued) pages.push_back(std::move(page));
        page = classHeading(pupils.front().className, date, continued);
      }
      for (const std::string& line : pupilLines(pupil)) page.push_back(line);
    }
    pages.push_back(std::move(page));
  }
  if (table.pupils.empty()) pages.push_back({"Scores " + date, "", std::string(kNoResultsYet)});
  if (!table.notes.empty()) {
    std::vector<std::string> page{"Notes on the score file " + date, ""};
    for (const std::string& note : table.notes) {
      // Two heading lines and 58 notes fill a page of 60.
      if (page.size() >= kPageLines) {
        pages.push_back(std::move(page));
        page = {"Notes on the score file " + date + " (continued)", ""};
      }
      page.push_back(note);
    }
    pages.push_back(std::move(page));
  }
  std::string out;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i != 0) out += '\f';
    for (const std::string& line : pages[i]) appendLine(out, line, "\r\n");
  }
  return out;
}

std::string reportCsv(const ScoreTable& table) {
  std::string out = "class,name";
  for (const ProgramFacts& facts : kProgramFacts) {
    for (const ScoredOption& scored : facts.scoredOptions) {
      const std::string prefix =
          std::string(programTitle(facts)) + ": " + std::string(facts.optionName(scored.option));
      for (const char* what : {" right", " tried", " percent", " status"})
        out += "," + csvField(prefix + what);
    }
  }
  out += "\r\n";
  for (const PupilRow& pupil : table.pupils) {
    out += csvField(codePageToUtf8(pupil.className)) + "," + csvField(codePageToUtf8(pupil.name));
    for (const auto& results : pupil.results) {
      for (const OptionResult& result : results) {
        out += "," + std::to_string(result.right) + "," + std::to_string(result.tried) + ",";
        if (result.tried != 0) out += std::to_string(percentRight(result));
        out += "," + std::string(statusText(result));
      }
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace slate

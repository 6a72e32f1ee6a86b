// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_report/report_text.h"

#include <cstdio>

#include "common/drill/score_file.h"
#include "common/profile/program_facts.h"
#include "common/system/date_text.h"

namespace slate {

namespace {

constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kProgramWidth = 20;
constexpr std::size_t kOptionWidth = 23;
constexpr std::size_t kCellWidth = 6;  // "12/15"

// Padded to a width in characters, not bytes: names may hold accents.
std::string padded(std::string text, std::size_t width) {
  std::size_t characters = 0;
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (characters < width) text.append(width - characters, ' ');
  return text;
}

std::string rightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

std::string countText(const AnswerCount& count) {
  return count.tried == 0 ? "." : std::to_string(count.wrong) + "/" + std::to_string(count.tried);
}

}  // namespace

std::string trendWord(const OptionTrend& trend) {
  if (!trend.trend) return "one drill";
  switch (*trend.trend) {
    case Trend::Up:
      return "up";
    case Trend::Down:
      return "down";
    case Trend::Steady:
      return "steady";
  }
  return "";
}

std::string drillResultText(const PastDrill& drill) {
  if (!isScoredOption(drill.program, drill.option)) return "practised";
  const int tried = drill.tried.value_or(0);
  std::string text = std::to_string(drill.right.value_or(0)) + "/" + std::to_string(tried);
  if (drill.scored()) text += " " + std::to_string(drill.percent()) + "%";
  return text;
}

std::string classHeadingText(const std::string& className) {
  return className.empty() ? "No class given" : "Class " + className;
}

static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string drillTimeText(const LocalTime& ended) {
  const int month = ended.month >= 1 && ended.month <= 12 ? ended.month : 1;
  return std::to_string(ended.day) + " " + kMonths[month - 1] + " " + std::to_string(ended.year) +
         " " + twoDigits(ended.hour) + ":" + twoDigits(ended.minute);
}

std::string coverageText(const ClassReport& report) {
  std::string text = report.filter.since
                         ? "Drills from " + isoDateText(*report.filter.since) + " on"
                         : "Every drill in the history";
  if (report.filter.className) text += ", " + classHeadingText(*report.filter.className);
  return text;
}

std::string summaryText(const ClassReport& report) {
  std::string out =
      "Class summary " + dateText(report.date.year, report.date.month, report.date.day) + "\n";
  out += coverageText(report) + ".\n";
  out += helpRuleText(report.rule) + "\n";
  for (const ClassHistory& group : report.classes) {
    out += "\n" + classHeadingText(group.className) + "\n";
    bool anyHelp = false;
    for (const PupilHistory& pupil : group.pupils) {
      if (pupil.needsHelp.empty()) continue;
      if (!anyHelp) out += "  Needs help now:\n";
      anyHelp = true;
      for (std::size_t i = 0; i < pupil.needsHelp.size(); ++i)
        out += "    " + padded(i == 0 ? pupil.name : "", kNameWidth) + pupil.needsHelp[i] + "\n";
    }
    if (!anyHelp) out += "  Needs help now: nobody\n";
    std::string names;
    for (const std::string& name : group.notStarted) names += (names.empty() ? "" : ", ") + name;
    out += "  Not started: " + (names.empty() ? std::string("nobody") : names) + "\n";
    std::string up;
    for (const PupilHistory& pupil : group.pupils) {
      for (const OptionTrend& trend : pupil.trends) {
        if (trend.trend != Trend::Up) continue;
        up += "    " + padded(pupil.name, kNameWidth) + optionText(trend.program, trend.option) +
              ": " + percentsText(trend.percents) + "\n";
      }
    }
    if (!up.empty()) out += "  Going up:\n" + up;
  }
  if (report.classes.empty()) out += "\nNo pupil in the history or the score file.\n";
  return out;
}

std::string drillsText(const ClassHistory& group) {
  std::string out = "Drills, " + classHeadingText(group.className) + "\n";
  for (const PupilHistory& pupil : group.pupils) {
    out += "\n" + pupil.name + "\n";
    if (pupil.drills.empty()) out += "  no drill in the time the report covers\n";
    for (const PastDrill& drill : pupil.drills) {
      std::string line = "  " + padded(drillTimeText(drill.ended), 19) +
                         padded(programTitle(drill.program), kProgramWidth) +
                         padded(optionTitle(drill.program, drill.option), kOptionWidth) +
                         drillResultText(drill);
      out += line + "\n";
    }
    for (const OptionTrend& trend : pupil.trends) {
      out += "  Trend, " + optionText(trend.program, trend.option) + ": " + trendWord(trend) +
             " (" + percentsText(trend.percents) + ")\n";
    }
  }
  return out;
}

std::string factsText(const ClassHistory& group) {
  std::string out = "Facts missed, " + classHeadingText(group.className) +
                    " (Subtraction facts): wrong of answered, minuend down, subtrahend across\n";
  if (group.facts.tried() == 0) {
    out += "  no facts answered\n";
  } else {
    std::string head = "     ";
    for (int s = kFirstFactSubtrahend; s <= kLastFactSubtrahend; ++s)
      head += rightAligned("-" + std::to_string(s), kCellWidth);
    out += head + "\n";
    for (int m = kFirstFactMinuend; m <= kLastFactMinuend; ++m) {
      std::string row = rightAligned(std::to_string(m), 4) + " ";
      for (int s = kFirstFactSubtrahend; s <= kLastFactSubtrahend; ++s)
        row += rightAligned(countText(group.facts.at(m, s)), kCellWidth);
      out += row + "\n";
    }
    out += "  Missed most: " + missedFactsText(group) + "\n";
    if (group.facts.outside.tried > 0) {
      out += "  Off the grid: " + std::to_string(group.facts.outside.wrong) + " wrong of " +
             std::to_string(group.facts.outside.tried) + "\n";
    }
  }
  out += "\nBorrowing, " + classHeadingText(group.className) +
         " (Column subtraction): wrong of answered, by what the problem needs\n";
  int tried = 0;
  for (const AnswerCount& count : group.steps) tried += count.tried;
  if (tried == 0) return out + "  no problems answered\n";
  for (const BorrowKind kind : kBorrowKinds) {
    const AnswerCount& count = group.steps[static_cast<std::size_t>(kind)];
    std::string line = "  " + padded(std::string(borrowKindText(kind)), 28) +
                       rightAligned(std::to_string(count.wrong), 4) + " of " +
                       std::to_string(count.tried);
    if (count.tried > 0)
      line += "  " + std::to_string(percentRight(count.tried, count.wrong)) + "% wrong";
    out += line + "\n";
  }
  return out;
}

std::string historyText(const ClassReport& report) {
  std::string out;
  for (const ClassHistory& group : report.classes) {
    if (!group.pupils.empty()) out += "\n" + drillsText(group);
    out += "\n" + factsText(group);
  }
  if (!report.notes.empty()) {
    out += "\nNotes on the history:\n";
    for (const std::string& note : report.notes) out += "  " + note + "\n";
  }
  return out;
}

}  // namespace slate

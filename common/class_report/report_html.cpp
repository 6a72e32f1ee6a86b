// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_report/report_html.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "common/class_report/chart_colours.h"
#include "common/class_report/report_text.h"
#include "common/drill/score_file.h"
#include "common/profile/program_facts.h"
#include "common/system/date_text.h"
#include "common/text/code_page.h"

namespace slate {

namespace {

constexpr std::string_view kStyle = R"(
body { font: 14px/1.4 "DejaVu Sans", Arial, sans-serif; color: #222; margin: 1.5em; max-width: 60em; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
h2 { font-size: 1.3em; border-bottom: 2px solid #888; margin-top: 1.6em; }
h3 { font-size: 1.1em; margin-bottom: 0.3em; }
h4 { font-size: 1em; margin: 0.8em 0 0.2em; }
.rule { background: #f3f3f3; padding: 0.4em 0.6em; border-left: 4px solid #c33; }
.help li { margin: 0.1em 0; }
table { border-collapse: collapse; margin: 0.3em 0 0.8em; }
th, td { border: 1px solid #bbb; padding: 0.15em 0.45em; text-align: left; vertical-align: top; }
td.number { text-align: right; }
table.facts td { width: 3.2em; text-align: center; font-size: 0.85em; }
table.facts th { text-align: center; background: #eee; }
.legend span { display: inline-block; margin-right: 1em; }
.swatch { display: inline-block; width: 0.9em; height: 0.9em; vertical-align: middle; margin-right: 0.3em; }
article.pupil { border-top: 1px solid #ddd; padding-top: 0.3em; }
svg text { font: 10px "DejaVu Sans", Arial, sans-serif; fill: #333; }
.notes li { color: #733; }
@page { margin: 15mm; }
@media print {
  body { margin: 0; max-width: none; font-size: 11px; }
  h2 { break-before: page; }
  #summary h2, #latest h2 { break-before: auto; }
  article.pupil, table.facts, svg { break-inside: avoid; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

std::string colourOf(ProgramId program, int option) {
  return cssColour(optionColour(program, option));
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + htmlEscaped(value) + "\"";
}

std::string element(std::string_view tag, std::string_view text, std::string_view attributes = "") {
  return "<" + std::string(tag) + std::string(attributes) + ">" + htmlEscaped(text) + "</" +
         std::string(tag) + ">";
}

std::string summaryHtml(const ClassReport& report) {
  std::string out = "<section id=\"summary\">\n<h2>Summary</h2>\n";
  out += element("p", helpRuleText(report.rule), " class=\"rule\"") + "\n";
  if (!report.hasHistory) {
    out += "<p>No history yet: no drill has been kept beside the score file.</p>\n";
  }
  for (const ClassHistory& group : report.classes) {
    out += "<div class=\"class-summary\"" + attribute("data-class", group.className) + ">\n";
    out += element("h3", classHeadingText(group.className)) + "\n";
    std::string help;
    for (const PupilHistory& pupil : group.pupils) {
      for (const std::string& reason : pupil.needsHelp) {
        help += "<li" + attribute("data-pupil", pupil.name) + ">" + element("strong", pupil.name) +
                ": " + htmlEscaped(reason) + "</li>\n";
      }
    }
    out += help.empty() ? "<p class=\"help\">Needs help now: nobody.</p>\n"
                        : "<p>Needs help now:</p>\n<ul class=\"help\">\n" + help + "</ul>\n";
    std::string names;
    for (const std::string& name : group.notStarted) {
      names += std::string(names.empty() ? "" : ", ") + "<span class=\"pupil\">" +
               htmlEscaped(name) + "</span>";
    }
    out +=
        "<p class=\"not-started\">Not started: " + (names.empty() ? "nobody" : names) + ".</p>\n";
    std::string up;
    for (const PupilHistory& pupil : group.pupils) {
      for (const OptionTrend& trend : pupil.trends) {
        if (trend.trend != Trend::Up) continue;
        up += "<li>" + element("strong", pupil.name) + ": " +
              htmlEscaped(optionText(trend.program, trend.option) + ", " +
                          percentsText(trend.percents)) +
              "</li>\n";
      }
    }
    if (!up.empty()) out += "<p>Going up:</p>\n<ul class=\"up\">\n" + up + "</ul>\n";
    out += "</div>\n";
  }
  return out + "</section>\n";
}

std::string latestHtml(const ScoreTable& table) {
  std::string out = "<section id=\"latest\">\n<h2>Latest results</h2>\n";
  if (table.pupils.empty()) return out + "<p>No results yet.</p>\n</section>\n";
  out += "<table class=\"latest\">\n<tr><th>Class</th><th>Name</th>";
  for (const ProgramFacts& facts : kProgramFacts) {
    for (const ScoredOption& scored : facts.scoredOptions)
      out += element("th", optionText(facts.id, scored.option));
  }
  out += "</tr>\n";
  for (const PupilRow& pupil : table.pupils) {
    out += "<tr>" + element("td", codePageToUtf8(pupil.className)) +
           element("td", codePageToUtf8(pupil.name));
    for (const auto& results : pupil.results) {
      for (const OptionResult& result : results) {
        std::string cell;
        if (result.tried != 0) {
          cell = std::to_string(result.right) + "/" + std::to_string(result.tried) + " " +
                 std::to_string(percentRight(result)) + "% ";
        }
        out += element("td", cell + std::string(statusText(result)));
      }
    }
    out += "</tr>\n";
  }
  return out + "</table>\n</section>\n";
}

// Shaded by how often the fact went wrong: white never, deep red always.
std::string factsHtml(const ClassHistory& group) {
  std::string out = "<h3>Facts missed (Subtraction facts)</h3>\n";
  if (group.facts.tried() == 0) return out + "<p>No facts answered yet.</p>\n";
  out +=
      "<p>Wrong of answered, minuend down, subtrahend across; the darker, the more often "
      "wrong.</p>\n<table class=\"facts\">\n<tr><th></th>";
  for (int s = kFirstFactSubtrahend; s <= kLastFactSubtrahend; ++s)
    out += "<th>&minus;" + std::to_string(s) + "</th>";
  out += "</tr>\n";
  for (int m = kFirstFactMinuend; m <= kLastFactMinuend; ++m) {
    out += "<tr><th>" + std::to_string(m) + "</th>";
    for (int s = kFirstFactSubtrahend; s <= kLastFactSubtrahend; ++s) {
      const AnswerCount& count = group.facts.at(m, s);
      if (count.tried == 0) {
        out += "<td></td>";
        continue;
      }
      const double share = static_cast<double>(count.wrong) / count.tried;
      const std::string fact = std::to_string(m) + "-" + std::to_string(s);
      out += "<td" + attribute("data-fact", fact) +
             attribute("data-wrong", std::to_string(count.wrong)) +
             attribute("data-tried", std::to_string(count.tried)) +
             attribute("style", "background: rgba(" + std::to_string(kWrongColour.red) + ", " +
                                    std::to_string(kWrongColour.green) + ", " +
                                    std::to_string(kWrongColour.blue) + ", " +
                                    number(share * 0.85) + ")") +
             attribute("title", fact + ": " + std::to_string(count.wrong) + " wrong of " +
                                    std::to_string(count.tried)) +
             ">" + std::to_string(count.wrong) + "/" + std::to_string(count.tried) + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</table>\n";
  return out +
         element("p", "Missed most: " + missedFactsText(group) + ".", " class=\"most-missed\"") +
         "\n";
}

// A bar for each kind of borrowing, as long as its share wrong.
std::string stepsHtml(const ClassHistory& group) {
  std::string out = "<h3>Borrowing (Column subtraction)</h3>\n";
  int tried = 0;
  for (const AnswerCount& count : group.steps) tried += count.tried;
  if (tried == 0) return out + "<p>No column subtraction answered yet.</p>\n";
  constexpr double kLabel_px = 180, kBar_px = 300, kRow_px = 22;
  out += "<svg class=\"steps\" xmlns=\"http://www.w3.org/2000/svg\" width=\"560\" height=\"" +
         number(kRow_px * kBorrowKinds.size() + 6) + "\" role=\"img\">\n";
  for (std::size_t i = 0; i < kBorrowKinds.size(); ++i) {
    const AnswerCount& count = group.steps[i];
    const double y = 3 + kRow_px * static_cast<double>(i);
    const int percent = count.tried > 0 ? percentRight(count.tried, count.wrong) : 0;
    const std::string kind(borrowKindText(kBorrowKinds[i]));
    const std::string says =
        kind + ": " + std::to_string(count.wrong) + " wrong of " + std::to_string(count.tried);
    out += "<text x=\"0\" y=\"" + number(y + 14) + "\">" + htmlEscaped(kind) + "</text>";
    out += "<rect x=\"" + number(kLabel_px) + "\" y=\"" + number(y + 3) + "\" width=\"" +
           number(kBar_px) + "\" height=\"14\" fill=\"#eee\"/>";
    out += "<rect class=\"bar\"" + attribute("data-kind", kind) +
           attribute("data-wrong", std::to_string(count.wrong)) +
           attribute("data-tried", std::to_string(count.tried)) + " x=\"" + number(kLabel_px) +
           "\" y=\"" + number(y + 3) + "\" width=\"" + number(kBar_px * percent / 100.0) +
           "\" height=\"14\" fill=\"" + cssColour(kWrongColour) + "\">" + element("title", says) +
           "</rect>";
    out += "<text x=\"" + number(kLabel_px + kBar_px + 8) + "\" y=\"" + number(y + 14) + "\">" +
           std::to_string(count.wrong) + " of " + std::to_string(count.tried) + "</text>\n";
  }
  return out + "</svg>\n";
}

// The pupil's latest drills in time order: a bar for each scored drill as
// high as its percentage, a line through each option's bars, a short grey
// mark for a practised one, and the rule's mark across.
std::string chartHtml(const PupilHistory& pupil, const HelpRule& rule) {
  const std::size_t first =
      pupil.drills.size() > kChartDrills ? pupil.drills.size() - kChartDrills : 0;
  const std::size_t shown = pupil.drills.size() - first;
  if (shown == 0) return "";
  constexpr double kLeft_px = 34, kTop_px = 8, kPlot_px = 120, kWidth_px = 640;
  const double step = std::min(40.0, (kWidth_px - kLeft_px - 10) / static_cast<double>(shown));
  const double bar = step * 0.7;
  const auto yOf = [&](int percent) { return kTop_px + kPlot_px * (100 - percent) / 100.0; };
  std::string out = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    number(kWidth_px) + "\" height=\"" + number(kTop_px + kPlot_px + 34) +
                    "\" role=\"img\"" + attribute("aria-label", "Drills of " + pupil.name) + ">\n";
  for (const int percent : {0, 50, 100}) {
    out += "<text x=\"" + number(kLeft_px - 4) + "\" y=\"" + number(yOf(percent) + 3) +
           "\" text-anchor=\"end\">" + std::to_string(percent) + "%</text>";
    out += "<line x1=\"" + number(kLeft_px) + "\" x2=\"" + number(kWidth_px - 4) + "\" y1=\"" +
           number(yOf(percent)) + "\" y2=\"" + number(yOf(percent)) + "\" stroke=\"#ddd\"/>\n";
  }
  out += "<line class=\"mark\" x1=\"" + number(kLeft_px) + "\" x2=\"" + number(kWidth_px - 4) +
         "\" y1=\"" + number(yOf(rule.stuckBelow_percent)) + "\" y2=\"" +
         number(yOf(rule.stuckBelow_percent)) + "\" stroke=\"#c33\" stroke-dasharray=\"4 3\"/>\n";
  std::map<std::pair<int, int>, std::string> lines;
  for (std::size_t i = 0; i < shown; ++i) {
    const PastDrill& drill = pupil.drills[first + i];
    const double x = kLeft_px + step * static_cast<double>(i) + (step - bar) / 2;
    const std::string when = isoDateText(drill.ended);
    const std::string what = optionText(drill.program, drill.option);
    if (drill.scored()) {
      const int percent = drill.percent();
      out += "<rect class=\"bar\"" + attribute("data-percent", std::to_string(percent)) +
             attribute("data-date", when) + attribute("data-option", what) + " x=\"" + number(x) +
             "\" y=\"" + number(yOf(percent)) + "\" width=\"" + number(bar) + "\" height=\"" +
             number(kPlot_px * percent / 100.0) + "\" fill=\"" +
             colourOf(drill.program, drill.option) + "\">" +
             element("title",
                     drillTimeText(drill.ended) + ", " + what + ": " + drillResultText(drill)) +
             "</rect>\n";
      std::string& points = lines[{static_cast<int>(drill.program), drill.option}];
      points += (points.empty() ? "" : " ") + number(x + bar / 2) + "," + number(yOf(percent));
    } else {
      out += "<rect class=\"practised\"" + attribute("data-date", when) +
             attribute("data-option", what) + " x=\"" + number(x) + "\" y=\"" + number(yOf(0) - 6) +
             "\" width=\"" + number(bar) + "\" height=\"6\" fill=\"" + cssColour(kPractisedColour) +
             "\">" +
             element("title",
                     drillTimeText(drill.ended) + ", " + what + ": " + drillResultText(drill)) +
             "</rect>\n";
    }
  }
  for (const auto& [key, points] : lines) {
    out += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" +
           colourOf(static_cast<ProgramId>(key.first), key.second) + "\" stroke-width=\"1.5\"/>\n";
  }
  const std::string firstDay = isoDateText(pupil.drills[first].ended);
  const std::string lastDay = isoDateText(pupil.drills.back().ended);
  out += "<text x=\"" + number(kLeft_px) + "\" y=\"" + number(kTop_px + kPlot_px + 16) + "\">" +
         firstDay + "</text>";
  out += "<text x=\"" + number(kWidth_px - 4) + "\" y=\"" + number(kTop_px + kPlot_px + 16) +
         "\" text-anchor=\"end\">" + lastDay + "</text>\n";
  if (first > 0) {
    out += "<text x=\"" + number(kLeft_px) + "\" y=\"" + number(kTop_px + kPlot_px + 30) +
           "\">the latest " + std::to_string(shown) + " drills</text>\n";
  }
  return out + "</svg>\n";
}

std::string legendHtml() {
  std::string out = "<p class=\"legend\">";
  for (const ProgramFacts& facts : kProgramFacts) {
    for (const ScoredOption& scored : facts.scoredOptions) {
      out +=
          "<span><span class=\"swatch\" style=\"background: " + colourOf(facts.id, scored.option) +
          "\"></span>" + htmlEscaped(optionText(facts.id, scored.option)) + "</span>";
    }
  }
  return out + "<span><span class=\"swatch\" style=\"background: " + cssColour(kPractisedColour) +
         "\"></span>practised</span></p>\n";
}

std::string pupilHtml(const PupilHistory& pupil, const HelpRule& rule) {
  std::string out = "<article class=\"pupil\"" + attribute("data-name", pupil.name) + ">\n";
  out += element("h4", pupil.name) + "\n";
  out += chartHtml(pupil, rule);
  for (const OptionTrend& trend : pupil.trends) {
    out += "<p class=\"trend\"" + attribute("data-trend", trendWord(trend)) + ">" +
           htmlEscaped(optionText(trend.program, trend.option) + ": " + trendWord(trend) + " (" +
                       percentsText(trend.percents) + ")") +
           "</p>\n";
  }
  if (pupil.drills.empty()) {
    out += "<p>No drill in the time the report covers.</p>\n";
  } else {
    out +=
        "<table class=\"drills\">\n<tr><th>Ended</th><th>Program</th><th>Option</th>"
        "<th>Result</th></tr>\n";
    for (const PastDrill& drill : pupil.drills) {
      out += "<tr>" + element("td", drillTimeText(drill.ended)) +
             element("td", programTitle(drill.program)) +
             element("td", optionTitle(drill.program, drill.option)) +
             element("td", drillResultText(drill), " class=\"number\"") + "</tr>\n";
    }
    out += "</table>\n";
  }
  return out + "</article>\n";
}

std::string notesHtml(const std::vector<std::string>& notes, std::string_view title) {
  if (notes.empty()) return "";
  std::string out = "<section class=\"notes\">\n" + element("h2", title) + "\n<ul>\n";
  for (const std::string& note : notes) out += element("li", note) + "\n";
  return out + "</ul>\n</section>\n";
}

}  // namespace

std::string htmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string classReportHtml(const ClassReport& report, const ScoreTable& latest) {
  const std::string date = dateText(report.date.year, report.date.month, report.date.day);
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += element("title", "Class report " + date) + "\n<style>" + std::string(kStyle) +
         "</style>\n</head>\n<body>\n";
  out += element("h1", "Class report, " + date) + "\n";
  out += element("p", coverageText(report) + ".", " class=\"coverage\"") + "\n";
  out += summaryHtml(report);
  out += latestHtml(tableOfClass(latest, report.filter));
  for (const ClassHistory& group : report.classes) {
    out += "<section class=\"class\"" + attribute("data-class", group.className) + ">\n";
    out += element("h2", classHeadingText(group.className)) + "\n";
    out += factsHtml(group) + stepsHtml(group);
    if (!group.pupils.empty()) out += "<h3>Pupils</h3>\n" + legendHtml();
    for (const PupilHistory& pupil : group.pupils) out += pupilHtml(pupil, report.rule);
    out += "</section>\n";
  }
  out += notesHtml(latest.notes, "Notes on the score file");
  out += notesHtml(report.notes, "Notes on the history");
  return out + "</body>\n</html>\n";
}

std::string classReportHtml(const std::vector<HistoryEntry>& entries, const ScoreTable& table,
                            const LocalTime& date, const ReportFilter& filter) {
  return classReportHtml(classReportOf(entries, table, date, filter), table);
}

}  // namespace slate

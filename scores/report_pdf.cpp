// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/report_pdf.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "common/class_report/chart_colours.h"
#include "common/class_report/report_html.h"
#include "common/class_report/report_text.h"
#include "common/drill/score_file.h"
#include "common/printing/pdf_render.h"
#include "common/profile/program_facts.h"
#include "common/text/word_wrap.h"

namespace slate {

namespace {

constexpr double kMargin_pt = 40;
constexpr double kTextSize_pt = 8.5;
constexpr double kLinePitch_pt = 11;
constexpr double kPupilBlock_pt = 178;
constexpr double kChart_pt = 110;  // the bars' full height

void setColour(cairo_t* cr, const ChartColour& colour, double alpha = 1) {
  cairo_set_source_rgba(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, alpha);
}

void font(cairo_t* cr, bool mono, double size_pt, bool bold = false) {
  cairo_select_font_face(cr, mono ? "DejaVu Sans Mono" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size_pt);
}

void text(cairo_t* cr, double x, double y, const std::string& line, double anchor = 0) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, line.c_str(), &extents);
  cairo_move_to(cr, x - anchor * extents.x_advance, y);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_show_text(cr, line.c_str());
}

void fill(cairo_t* cr, double x, double y, double width, double height, const ChartColour& colour,
          double alpha = 1) {
  setColour(cr, colour, alpha);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
}

// A line as the page's columns take it: a longer one broken at blanks, its
// later parts under the first part's text (after a name's column, when the
// line starts with one).
std::vector<std::string> fitted(const std::string& line, std::size_t columns) {
  std::size_t characters = 0;
  for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (characters <= columns) return {line};
  const std::size_t indent = line.find_first_not_of(' ');
  const std::size_t gap = line.find("  ", indent);
  std::size_t hang = gap == std::string::npos ? indent : line.find_first_not_of(' ', gap);
  if (hang == std::string::npos || hang > columns / 2) hang = indent;
  std::vector<std::string> parts;
  for (const std::string& part : wrapWords(std::string_view(line).substr(hang), columns - hang)) {
    parts.push_back((parts.empty() ? line.substr(0, hang) : std::string(hang, ' ')) + part);
  }
  return parts;
}

// Lines of text over as many pages as they take.
void textPages(cairo_t* cr, const Paper& paper, const std::string& lines) {
  font(cr, true, kTextSize_pt);
  cairo_font_extents_t extents;
  cairo_font_extents(cr, &extents);
  const auto columns =
      static_cast<std::size_t>((paper.width_pt - 2 * kMargin_pt) / extents.max_x_advance);
  double y = kMargin_pt;
  bool inked = false;
  for (std::size_t start = 0; start < lines.size();) {
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    const std::string line = lines.substr(start, end - start);
    start = end + 1;
    for (const std::string& part : fitted(line, columns)) {
      if (y + kLinePitch_pt > paper.height_pt - kMargin_pt) {
        cairo_show_page(cr);
        y = kMargin_pt;
      }
      text(cr, kMargin_pt, y + extents.ascent, part);
      y += kLinePitch_pt;
      inked = true;
    }
  }
  if (inked) cairo_show_page(cr);
}

// The quizzer's grid shaded by how often each fact went wrong, and a bar
// for each kind of borrowing; one page for the class.
void factsPage(cairo_t* cr, const Paper& paper, const ClassHistory& group) {
  double y = kMargin_pt + 14;
  font(cr, false, 14, true);
  text(cr, kMargin_pt, y, "Facts and borrowing, " + classHeadingText(group.className));
  y += 24;
  font(cr, false, 10, true);
  text(cr, kMargin_pt, y, "Facts missed (Subtraction facts): wrong of answered");
  y += 8;
  constexpr double kCell_w = 40, kCell_h = 19, kHead_w = 30;
  if (group.facts.tried() == 0) {
    font(cr, false, 9);
    text(cr, kMargin_pt, y + 12, "No facts answered yet.");
    y += 24;
  } else {
    font(cr, false, 8, true);
    for (int s = kFirstFactSubtrahend; s <= kLastFactSubtrahend; ++s) {
      text(cr, kMargin_pt + kHead_w + (s - kFirstFactSubtrahend + 0.5) * kCell_w, y + 13,
           "-" + std::to_string(s), 0.5);
    }
    y += kCell_h;
    for (int m = kFirstFactMinuend; m <= kLastFactMinuend; ++m) {
      font(cr, false, 8, true);
      text(cr, kMargin_pt + kHead_w - 6, y + 13, std::to_string(m), 1);
      font(cr, false, 8);
      for (int s = kFirstFactSubtrahend; s <= kLastFactSubtrahend; ++s) {
        const double x = kMargin_pt + kHead_w + (s - kFirstFactSubtrahend) * kCell_w;
        const AnswerCount& count = group.facts.at(m, s);
        cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
        cairo_set_line_width(cr, 0.5);
        cairo_rectangle(cr, x, y, kCell_w, kCell_h);
        cairo_stroke(cr);
        if (count.tried == 0) continue;
        fill(cr, x, y, kCell_w, kCell_h, kWrongColour,
             0.85 * count.wrong / static_cast<double>(count.tried));
        text(cr, x + kCell_w / 2, y + 13,
             std::to_string(count.wrong) + "/" + std::to_string(count.tried), 0.5);
      }
      y += kCell_h;
    }
    font(cr, false, 9);
    text(cr, kMargin_pt, y + 16, "Missed most: " + missedFactsText(group));
    y += 36;
  }
  font(cr, false, 10, true);
  text(cr, kMargin_pt, y, "Borrowing (Column subtraction): wrong of answered");
  y += 10;
  font(cr, false, 9);
  constexpr double kLabel_w = 150;
  const double bar_w = std::min(240.0, paper.width_pt - 2 * kMargin_pt - kLabel_w - 60);
  for (const BorrowKind kind : kBorrowKinds) {
    const AnswerCount& count = group.steps[static_cast<std::size_t>(kind)];
    text(cr, kMargin_pt, y + 11, std::string(borrowKindText(kind)));
    fill(cr, kMargin_pt + kLabel_w, y + 2, bar_w, 11, {237, 237, 237});
    if (count.tried > 0) {
      fill(cr, kMargin_pt + kLabel_w, y + 2, bar_w * percentRight(count.tried, count.wrong) / 100.0,
           11, kWrongColour);
    }
    text(cr, kMargin_pt + kLabel_w + bar_w + 8, y + 11,
         std::to_string(count.wrong) + " of " + std::to_string(count.tried));
    y += 18;
  }
  cairo_show_page(cr);
}

// A pupil's latest drills as bars of their percentages, a line through
// each option's, a grey mark for a practised drill, the rule's mark across.
void pupilChart(cairo_t* cr, const Paper& paper, const PupilHistory& pupil, const HelpRule& rule,
                double top) {
  font(cr, false, 11, true);
  text(cr, kMargin_pt, top + 11, pupil.name);
  font(cr, false, 8);
  double y = top + 24;
  std::string trends;
  for (const OptionTrend& trend : pupil.trends) {
    trends += (trends.empty() ? "" : "; ") + optionTitle(trend.program, trend.option) + " " +
              trendWord(trend) + " " + percentsText(trend.percents);
  }
  text(cr, kMargin_pt, y, trends.empty() ? "No scored drill." : "Trend: " + trends);
  const double plotTop = y + 8;
  const double left = kMargin_pt + 28;
  const double width = paper.width_pt - kMargin_pt - left;
  const auto yOf = [&](int percent) { return plotTop + kChart_pt * (100 - percent) / 100.0; };
  for (const int percent : {0, 50, 100}) {
    text(cr, left - 4, yOf(percent) + 3, std::to_string(percent) + "%", 1);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, left, yOf(percent));
    cairo_line_to(cr, left + width, yOf(percent));
    cairo_stroke(cr);
  }
  const std::size_t first =
      pupil.drills.size() > kChartDrills ? pupil.drills.size() - kChartDrills : 0;
  const std::size_t shown = pupil.drills.size() - first;
  if (shown == 0) return;
  const double step = std::min(30.0, width / static_cast<double>(shown));
  const double bar = step * 0.7;
  for (const ProgramFacts& facts : kProgramFacts) {
    for (const ScoredOption& scored : facts.scoredOptions) {
      // A bar for each of the option's drills, and a line through their tops.
      std::vector<std::pair<double, double>> tops;
      for (std::size_t i = 0; i < shown; ++i) {
        const PastDrill& drill = pupil.drills[first + i];
        if (drill.program != facts.id || drill.option != scored.option || !drill.scored()) continue;
        const double x = left + step * static_cast<double>(i) + (step - bar) / 2;
        fill(cr, x, yOf(drill.percent()), bar, kChart_pt * drill.percent() / 100.0,
             optionColour(drill.program, drill.option));
        tops.emplace_back(x + bar / 2, yOf(drill.percent()));
      }
      const ChartColour colour = optionColour(facts.id, scored.option);
      cairo_set_source_rgb(cr, colour.red * 0.6 / 255, colour.green * 0.6 / 255,
                           colour.blue * 0.6 / 255);
      cairo_set_line_width(cr, 1.2);
      cairo_new_path(cr);
      for (const auto& [topX, topY] : tops) cairo_line_to(cr, topX, topY);
      cairo_stroke(cr);
    }
  }
  font(cr, false, 6);
  for (std::size_t i = 0; i < shown; ++i) {
    const PastDrill& drill = pupil.drills[first + i];
    const double x = left + step * static_cast<double>(i) + (step - bar) / 2;
    if (!drill.scored()) {
      fill(cr, x, yOf(0) - 5, bar, 5, kPractisedColour);
    } else if (bar >= 9) {
      text(cr, x + bar / 2, yOf(drill.percent()) - 2, std::to_string(drill.percent()), 0.5);
    }
  }
  setColour(cr, kWrongColour);
  const double dashes[] = {4, 3};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, left, yOf(rule.stuckBelow_percent));
  cairo_line_to(cr, left + width, yOf(rule.stuckBelow_percent));
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  font(cr, false, 7);
  const std::string firstDay = isoDateText(pupil.drills[first].ended);
  text(cr, left, yOf(0) + 10, firstDay);
  if (shown > 1) {
    // Under the last bar, or past the first day where a few bars are
    // narrower than the two days.
    const std::string lastDay = isoDateText(pupil.drills.back().ended);
    cairo_text_extents_t firstExtents;
    cairo_text_extents_t lastExtents;
    cairo_text_extents(cr, firstDay.c_str(), &firstExtents);
    cairo_text_extents(cr, lastDay.c_str(), &lastExtents);
    const double end = std::max(left + step * static_cast<double>(shown),
                                left + firstExtents.x_advance + 6 + lastExtents.x_advance);
    text(cr, end, yOf(0) + 10, lastDay, 1);
  }
}

void chartPages(cairo_t* cr, const Paper& paper, const ClassHistory& group, const HelpRule& rule) {
  const auto perPage =
      static_cast<std::size_t>((paper.height_pt - 2 * kMargin_pt - 40) / kPupilBlock_pt);
  for (std::size_t start = 0; start < group.pupils.size(); start += perPage) {
    font(cr, false, 14, true);
    text(cr, kMargin_pt, kMargin_pt + 14,
         "Progress, " + classHeadingText(group.className) + (start > 0 ? " (continued)" : ""));
    // The key to the bars' colours.
    font(cr, false, 8);
    double x = kMargin_pt;
    for (const ProgramFacts& facts : kProgramFacts) {
      for (const ScoredOption& scored : facts.scoredOptions) {
        fill(cr, x, kMargin_pt + 22, 8, 8, optionColour(facts.id, scored.option));
        const std::string name = std::string(facts.optionName(scored.option));
        text(cr, x + 11, kMargin_pt + 29, name);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, name.c_str(), &extents);
        x += 11 + extents.x_advance + 12;
      }
    }
    const std::size_t end = std::min(group.pupils.size(), start + perPage);
    for (std::size_t i = start; i < end; ++i) {
      pupilChart(cr, paper, group.pupils[i], rule,
                 kMargin_pt + 40 + kPupilBlock_pt * static_cast<double>(i - start));
    }
    cairo_show_page(cr);
  }
}

}  // namespace

std::string classReportPdf(const ClassReport& report, const std::vector<PrintedPage>& latest,
                           const Paper& paper) {
  return drawPdf(paper, [&](cairo_t* cr) {
    textPages(cr, paper, summaryText(report));
    drawPrintedPages(cr, latest, paper);
    for (const ClassHistory& group : report.classes) {
      factsPage(cr, paper, group);
      if (group.pupils.empty()) continue;
      chartPages(cr, paper, group, report.rule);
      textPages(cr, paper, drillsText(group));
    }
    if (!report.notes.empty()) {
      std::string notes = "Notes on the history\n\n";
      for (const std::string& note : report.notes) notes += note + "\n";
      textPages(cr, paper, notes);
    }
  });
}

}  // namespace slate

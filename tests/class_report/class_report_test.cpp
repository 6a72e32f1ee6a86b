// SPDX-License-Identifier: GPL-3.0-or-later
// The class report's model at the edges of its rule: the kinds of
// borrowing a problem's digits give, where "needs help" and a trend begin,
// who has not started, the count of damaged lines, and the page's escaping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/class_report/class_report.h"
#include "common/class_report/report_html.h"

namespace slate {
namespace {

constexpr LocalTime kReportDay{2026, 12, 20};

LocalTime day(int month, int date) {
  return {2026, month, date, 10, 0, 0};
}

// A scored drill of quizzer's Digits only with right of tried.
HistoryEntry drill(const std::string& name, LocalTime ended, int right, int tried) {
  HistoryEntry entry;
  entry.ended = ended;
  entry.className = "4B";
  entry.name = name;
  entry.program = ProgramId::Quizzer;
  entry.option = 4;
  entry.right = right;
  entry.tried = tried;
  for (int i = 0; i < tried; ++i)
    entry.problems.push_back({13, 8, {i < right ? "5" : "6"}, i < right});
  return entry;
}

ClassReport reportOf(const std::vector<HistoryEntry>& entries, ReportFilter filter = {}) {
  ClassReportBuilder builder(kReportDay, std::move(filter));
  builder.onRoll("4B", "Dee");
  builder.onRoll("4B", "Ann");
  for (const HistoryEntry& entry : entries) builder.add(entry);
  return std::move(builder).finish(true);
}

const PupilHistory& pupil(const ClassReport& report, const std::string& name) {
  for (const PupilHistory& one : report.classes.at(0).pupils) {
    if (one.name == name) return one;
  }
  throw std::runtime_error("no pupil " + name);
}

TEST(BorrowKind, EachProblemIsClassedByTheColumnsThatBorrow) {
  struct Case {
    int minuend, subtrahend;
    BorrowKind kind;
  } const cases[] = {
      {58, 23, BorrowKind::None},
      {7, 3, BorrowKind::None},
      {100, 100, BorrowKind::None},
      {52, 27, BorrowKind::One},
      {91, 9, BorrowKind::One},
      {110, 2, BorrowKind::One},
      {1010, 1, BorrowKind::One},
      {523, 187, BorrowKind::Several},
      {5911, 4428, BorrowKind::Several},
      {503, 128, BorrowKind::AcrossZero},
      {600, 243, BorrowKind::AcrossZero},
      {1000, 1, BorrowKind::AcrossZero},
      {4005, 2317, BorrowKind::AcrossZero},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(borrowKindOf(c.minuend, c.subtrahend), c.kind) << c.minuend << "-" << c.subtrahend;
  }
}

// The last three scored drills all under 80 %: 80 % itself is not under
// it, and two drills are not three. No drill in the 14 days before the
// report's day: 13 days is not 14.
TEST(HelpRule, NeedsHelpBeginsWhereTheRuleSays) {
  const ClassReport report = reportOf({
      drill("Al", day(12, 1), 1, 5),
      drill("Al", day(12, 2), 3, 4),
      drill("Al", day(12, 18), 2, 3),
      drill("Bea", day(12, 1), 1, 5),
      drill("Bea", day(12, 2), 3, 4),
      drill("Bea", day(12, 18), 4, 5),
      drill("Cyd", day(12, 17), 1, 5),
      drill("Cyd", day(12, 18), 1, 5),
      drill("Don", day(12, 7), 5, 5),
      drill("Eda", day(12, 6), 5, 5),
  });
  EXPECT_EQ(
      pupil(report, "Al").needsHelp,
      std::vector<std::string>{
          "Subtraction facts, Digits only: the last 3 scored drills under 80 % (20% 75% 67%)"});
  EXPECT_TRUE(pupil(report, "Bea").needsHelp.empty());
  EXPECT_TRUE(pupil(report, "Cyd").needsHelp.empty());
  EXPECT_TRUE(pupil(report, "Don").needsHelp.empty());
  EXPECT_EQ(pupil(report, "Eda").needsHelp,
            std::vector<std::string>{"no drill for 14 days (the last on 2026-12-06)"});
}

// Up or down from 10 points between the first and the last of the last
// five scored drills, steady within; a drill left before its first problem
// is no figure.
TEST(HelpRule, ATrendIsReadOverTheLastFiveScoredDrills) {
  HistoryEntry left = drill("Gus", day(12, 19), 0, 0);
  left.problems.clear();
  const ClassReport report = reportOf({
      drill("Fay", day(12, 10), 0, 5),
      drill("Fay", day(12, 11), 4, 10),
      drill("Fay", day(12, 12), 5, 10),
      drill("Fay", day(12, 13), 5, 10),
      drill("Fay", day(12, 14), 5, 10),
      drill("Fay", day(12, 15), 5, 10),
      drill("Gus", day(12, 18), 5, 10),
      drill("Gus", day(12, 19), 59, 100),
      left,
      drill("Hal", day(12, 18), 60, 100),
      drill("Hal", day(12, 19), 5, 10),
      drill("Ida", day(12, 18), 60, 100),
      drill("Ida", day(12, 19), 51, 100),
  });
  const OptionTrend& fay = pupil(report, "Fay").trends.at(0);
  EXPECT_EQ(fay.percents, (std::vector<int>{40, 50, 50, 50, 50}));
  EXPECT_EQ(fay.trend, Trend::Up);
  EXPECT_EQ(pupil(report, "Gus").trends.at(0).percents, (std::vector<int>{50, 59}));
  EXPECT_EQ(pupil(report, "Gus").trends.at(0).trend, Trend::Steady);
  EXPECT_EQ(pupil(report, "Hal").trends.at(0).trend, Trend::Down);
  EXPECT_EQ(pupil(report, "Ida").trends.at(0).trend, Trend::Steady);
}

// Not started is a pupil of the score file with no drill in the whole
// history, whatever the report covers; a class filter keeps its class only.
TEST(ClassReportBuilder, NotStartedIsAPupilWithNoDrillAtAll) {
  const ClassReport report =
      reportOf({drill("Ann", day(11, 2), 5, 5)}, {.since = day(12, 1), .className = {}});
  EXPECT_EQ(report.classes.at(0).notStarted, std::vector<std::string>{"Dee"});
  EXPECT_TRUE(pupil(report, "Ann").drills.empty());
  EXPECT_EQ(pupil(report, "Ann").needsHelp.size(), 1u);
  EXPECT_TRUE(
      reportOf({drill("Ann", day(12, 2), 5, 5)}, {.since = {}, .className = "5A"}).classes.empty());
}

TEST(ClassReportBuilder, PastAHundredDamagedLinesTheRestAreCounted) {
  ClassReportBuilder builder(kReportDay, {});
  for (long line = 1; line <= 102; ++line) builder.damaged(line, "unknown program");
  const ClassReport report = std::move(builder).finish(true);
  ASSERT_EQ(report.notes.size(), 101u);
  EXPECT_EQ(report.notes.front(), "history line 1: unknown program; passed over");
  EXPECT_EQ(report.notes.back(), "and 2 more damaged history lines");
}

TEST(ClassReportBuilder, DaysAreCountedOnTheCalendar) {
  EXPECT_EQ(daysBetween({2024, 2, 28, 23, 59, 0}, {2024, 3, 1, 0, 0, 0}), 2);
  EXPECT_EQ(daysBetween({2026, 12, 31}, {2027, 1, 1}), 1);
  EXPECT_EQ(daysBetween({2026, 12, 20}, {2026, 12, 6}), -14);
}

// What the page's button calls: the entries and the score table in, the
// page out, every name escaped.
TEST(ClassReportHtml, ThePageIsMadeFromEntriesAndEscapesEveryName) {
  EXPECT_EQ(htmlEscaped("<b>&\"it's\""), "&lt;b&gt;&amp;&quot;it&#39;s&quot;");
  HistoryEntry odd = drill("<i>&\"'", day(12, 19), 1, 2);
  odd.className = "</style><script>";
  const std::string page = classReportHtml({odd}, ScoreTable{}, kReportDay);
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page;
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_NE(page.find("Class &lt;/style&gt;&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.find("data-percent=\"50\""), std::string::npos);
}

}  // namespace
}  // namespace slate

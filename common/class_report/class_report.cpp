// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_report/class_report.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "common/class_report/score_table.h"
#include "common/drill/score_file.h"
#include "common/profile/program_facts.h"
#include "common/registry/registry.h"
#include "common/text/code_page.h"

namespace slate {

namespace {

auto timeKey(const LocalTime& t) {
  return std::tuple{t.year, t.month, t.day, t.hour, t.minute, t.second};
}

bool earlier(const LocalTime& a, const LocalTime& b) {
  return timeKey(a) < timeKey(b);
}

// Days since 1 March of year 0, from the proleptic Gregorian calendar.
long dayNumber(const LocalTime& t) {
  const long year = t.month <= 2 ? t.year - 1 : t.year;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  const long month = t.month > 2 ? t.month - 3 : t.month + 9;
  const long dayOfYear = (153 * month + 2) / 5 + t.day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

// Names sort as the score table sorts them: letter case aside first.
std::string sortKey(const std::string& text) {
  std::string key = text;
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

bool byName(const std::string& a, const std::string& b) {
  return std::tuple{sortKey(a), a} < std::tuple{sortKey(b), b};
}

void addTrends(PupilHistory& pupil, const HelpRule& rule) {
  for (const ProgramFacts& facts : kProgramFacts) {
    for (const ScoredOption& scored : facts.scoredOptions) {
      std::vector<int> all;
      for (const PastDrill& drill : pupil.drills) {
        if (drill.program == facts.id && drill.option == scored.option && drill.scored())
          all.push_back(drill.percent());
      }
      if (all.empty()) continue;
      const std::string what = optionText(facts.id, scored.option);
      const auto stuck = static_cast<std::size_t>(std::max(rule.stuckDrills, 1));
      if (all.size() >= stuck &&
          std::all_of(all.end() - static_cast<long>(stuck), all.end(),
                      [&](int percent) { return percent < rule.stuckBelow_percent; })) {
        pupil.needsHelp.push_back(
            what + ": the last " + std::to_string(stuck) + " scored drills under " +
            std::to_string(rule.stuckBelow_percent) + " % (" +
            percentsText(std::vector<int>(all.end() - static_cast<long>(stuck), all.end())) + ")");
      }
      OptionTrend trend;
      trend.program = facts.id;
      trend.option = scored.option;
      const auto window =
          std::min(all.size(), static_cast<std::size_t>(std::max(rule.trendDrills, 1)));
      trend.percents.assign(all.end() - static_cast<long>(window), all.end());
      if (trend.percents.size() >= 2) {
        const int change = trend.percents.back() - trend.percents.front();
        trend.trend = change >= rule.steadyWithin_points    ? Trend::Up
                      : change <= -rule.steadyWithin_points ? Trend::Down
                                                            : Trend::Steady;
      }
      pupil.trends.push_back(std::move(trend));
    }
  }
}

}  // namespace

int PastDrill::percent() const {
  return scored() ? percentRight(*tried, *right) : 0;
}

int FactsGrid::tried() const {
  int sum = outside.tried;
  for (const auto& row : cells) {
    for (const AnswerCount& cell : row) sum += cell.tried;
  }
  return sum;
}

std::vector<MissedFact> ClassHistory::mostMissed() const {
  std::vector<MissedFact> missed;
  for (int m = kFirstFactMinuend; m <= kLastFactMinuend; ++m) {
    for (int s = kFirstFactSubtrahend; s <= kLastFactSubtrahend; ++s) {
      if (facts.at(m, s).wrong > 0) missed.push_back({m, s, facts.at(m, s)});
    }
  }
  // The most wrong first; of those alike, the most often wrong of its tries.
  std::stable_sort(missed.begin(), missed.end(), [](const MissedFact& a, const MissedFact& b) {
    if (a.count.wrong != b.count.wrong) return a.count.wrong > b.count.wrong;
    return a.count.wrong * b.count.tried > b.count.wrong * a.count.tried;
  });
  if (missed.size() > kMissedFactsListed) missed.resize(kMissedFactsListed);
  return missed;
}

ClassReportBuilder::ClassReportBuilder(const LocalTime& date, ReportFilter filter, HelpRule rule) {
  report_.date = date;
  report_.filter = std::move(filter);
  report_.rule = rule;
}

bool ClassReportBuilder::inClass(const std::string& className) const {
  return !report_.filter.className || *report_.filter.className == className;
}

ClassHistory& ClassReportBuilder::classOf(const std::string& className) {
  ClassHistory& group = classes_[className];
  group.className = className;
  return group;
}

void ClassReportBuilder::onRoll(const std::string& className, const std::string& name) {
  if (!inClass(className)) return;
  ClassHistory& group = classOf(className);
  if (std::find(group.notStarted.begin(), group.notStarted.end(), name) == group.notStarted.end())
    group.notStarted.push_back(name);
}

void ClassReportBuilder::onRoll(const ScoreTable& table) {
  for (const PupilRow& pupil : table.pupils)
    onRoll(codePageToUtf8(pupil.className), codePageToUtf8(pupil.name));
}

void ClassReportBuilder::add(const HistoryEntry& entry) {
  if (!inClass(entry.className)) return;
  ClassHistory& group = classOf(entry.className);
  PupilHistory& pupil = pupils_[{entry.className, entry.name}];
  pupil.className = entry.className;
  pupil.name = entry.name;
  if (!pupil.lastDrill || earlier(*pupil.lastDrill, entry.ended)) pupil.lastDrill = entry.ended;
  if (report_.filter.since && earlier(entry.ended, *report_.filter.since)) return;
  pupil.drills.push_back({entry.ended, entry.program, entry.option, entry.right, entry.tried});
  for (const HistoryProblem& problem : entry.problems) {
    if (!problem.right) continue;
    AnswerCount* count = nullptr;
    if (entry.program == ProgramId::Quizzer) {
      const bool onGrid =
          problem.minuend >= kFirstFactMinuend && problem.minuend <= kLastFactMinuend &&
          problem.subtrahend >= kFirstFactSubtrahend && problem.subtrahend <= kLastFactSubtrahend;
      count = onGrid ? &group.facts.at(problem.minuend, problem.subtrahend) : &group.facts.outside;
    } else if (entry.program == ProgramId::Borrower) {
      const BorrowKind kind = borrowKindOf(problem.minuend, problem.subtrahend);
      count = &group.steps[static_cast<std::size_t>(kind)];
    }
    if (count == nullptr) continue;
    ++count->tried;
    if (!*problem.right) ++count->wrong;
  }
}

void ClassReportBuilder::damaged(long line, const std::string& fault) {
  if (++damaged_ <= kNotedDamagedLines) {
    report_.notes.push_back("history line " + std::to_string(line) + ": " + fault +
                            "; passed over");
  }
}

ClassReport ClassReportBuilder::finish(bool hasHistory) && {
  report_.hasHistory = hasHistory;
  if (const long more = damaged_ - kNotedDamagedLines; more > 0) {
    report_.notes.push_back("and " + std::to_string(more) + " more damaged history line" +
                            (more == 1 ? "" : "s"));
  }
  for (auto& [key, pupil] : pupils_) {
    ClassHistory& group = classes_[key.first];
    std::erase(group.notStarted, key.second);
    std::stable_sort(
        pupil.drills.begin(), pupil.drills.end(),
        [](const PastDrill& a, const PastDrill& b) { return earlier(a.ended, b.ended); });
    addTrends(pupil, report_.rule);
    const long quiet = daysBetween(*pupil.lastDrill, report_.date);
    if (quiet >= report_.rule.quietDays) {
      pupil.needsHelp.insert(pupil.needsHelp.begin(), "no drill for " + std::to_string(quiet) +
                                                          " days (the last on " +
                                                          isoDateText(*pupil.lastDrill) + ")");
    }
    group.pupils.push_back(std::move(pupil));
  }
  for (auto& [className, group] : classes_) {
    std::stable_sort(
        group.pupils.begin(), group.pupils.end(),
        [](const PupilHistory& a, const PupilHistory& b) { return byName(a.name, b.name); });
    std::stable_sort(group.notStarted.begin(), group.notStarted.end(), byName);
    report_.classes.push_back(std::move(group));
  }
  std::stable_sort(report_.classes.begin(), report_.classes.end(),
                   [](const ClassHistory& a, const ClassHistory& b) {
                     return byName(a.className, b.className);
                   });
  return std::move(report_);
}

ClassReport classReportOf(const std::vector<HistoryEntry>& entries, const ScoreTable& table,
                          const LocalTime& date, const ReportFilter& filter) {
  ClassReportBuilder builder(date, filter);
  builder.onRoll(table);
  for (const HistoryEntry& entry : entries) builder.add(entry);
  return std::move(builder).finish(true);
}

ScoreTable tableOfClass(const ScoreTable& table, const ReportFilter& filter) {
  if (!filter.className) return table;
  ScoreTable kept;
  kept.notes = table.notes;
  for (const PupilRow& pupil : table.pupils) {
    if (codePageToUtf8(pupil.className) == *filter.className) kept.pupils.push_back(pupil);
  }
  return kept;
}

long daysBetween(const LocalTime& from, const LocalTime& to) {
  return dayNumber(to) - dayNumber(from);
}

std::string isoDateText(const LocalTime& time) {
  return historyEndedText(time).substr(0, 10);
}

std::string optionTitle(ProgramId program, int option) {
  const ProgramFacts* facts = findProgramFacts(program);
  if (facts == nullptr || option < 1 || option > 4) return "option " + std::to_string(option);
  return std::string(facts->optionName(option));
}

std::string programTitle(ProgramId program) {
  return std::string(programEntry(program).menuLabel);
}

std::string optionText(ProgramId program, int option) {
  return programTitle(program) + ", " + optionTitle(program, option);
}

std::string percentsText(const std::vector<int>& percents) {
  std::string text;
  for (const int percent : percents)
    text += (text.empty() ? "" : " ") + std::to_string(percent) + "%";
  return text;
}

std::string missedFactsText(const ClassHistory& group) {
  std::string text;
  for (const MissedFact& fact : group.mostMissed()) {
    text += (text.empty() ? "" : ", ") + std::to_string(fact.minuend) + "-" +
            std::to_string(fact.subtrahend) + " (" + std::to_string(fact.count.wrong) + " of " +
            std::to_string(fact.count.tried) + ")";
  }
  return text.empty() ? "none" : text;
}

}  // namespace slate

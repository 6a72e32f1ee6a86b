// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_report/score_table.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "common/drill/score_file.h"
#include "common/platform/errors.h"
#include "common/text/code_page.h"

namespace slate {

namespace {

constexpr std::size_t kCountsStart = kScoreTagLength + kScoreNameLength;

std::string readable(std::string_view field, bool& untypable) {
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  std::string text;
  for (const char c : field) {
    const bool typable = (c >= 32 && c <= 126) || isCodePageLetter(static_cast<unsigned char>(c));
    untypable = untypable || !typable;
    text += typable ? c : '?';
  }
  return text;
}

// 1234567 as "1,234,567".
std::string grouped(long count) {
  const std::string digits = std::to_string(count);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// The code page's capitals above 127 and their small letters, so that a
// class spelt both ways sorts side by side as an ASCII one does.
constexpr std::string_view kCapitals = "\x80\x8e\x8f\x90\x92\x99\x9a\xa5";
constexpr std::string_view kSmalls = "\x87\x84\x86\x82\x91\x94\x81\xa4";

std::string lowered(std::string_view text) {
  std::string low(text);
  for (char& c : low) {
    if (c >= 'A' && c <= 'Z') {
      c = char(c - 'A' + 'a');
    } else if (const std::size_t at = kCapitals.find(c); at != std::string_view::npos) {
      c = kSmalls[at];
    }
  }
  return low;
}

}  // namespace

int percentRight(const OptionResult& result) {
  return percentRight(result.tried, result.right);
}

std::string_view statusText(const OptionResult& result) {
  if (result.tried == 0) return "not tried yet";
  if (result.tried < 5) return "started";
  return scoreStatus(result.tried, result.right) == 1 ? "needs practice" : "on track";
}

void ScoreTableBuilder::countEmpty(long number, long count) {
  if (emptyRecords_ == 0) firstEmpty_ = number;
  emptyRecords_ += count;
}

void ScoreTableBuilder::add(long number, std::string_view record) {
  if (number > nextNumber_) countEmpty(nextNumber_, number - nextNumber_);
  nextNumber_ = number + 1;
  if (record.find_first_not_of('\0') == std::string_view::npos) {
    countEmpty(number);
    return;
  }
  if (static_cast<long>(table_.pupils.size()) >= kMostPupils) {
    throw PlatformError("not reporting score file " + source_ + ": it holds more than " +
                        grouped(kMostPupils) + " pupils' records, far more than any class");
  }
  PupilRow row;
  row.record = number;
  const std::string note = "record " + std::to_string(row.record) + ": ";
  std::vector<std::string> notes;
  const std::string whole =
      std::string(record) +
      std::string(kScoreRecordLength - std::min<std::size_t>(record.size(), kScoreRecordLength),
                  ' ');
  bool untypable = false;
  row.className = readable(std::string_view(whole).substr(0, kScoreTagLength), untypable);
  row.name = readable(std::string_view(whole).substr(kScoreTagLength, kScoreNameLength), untypable);
  const std::string_view counts =
      std::string_view(whole).substr(kScoreTagLength + kScoreNameLength, kScoreCountsLength);
  ResultsTable results{};
  loadCounts(counts, results);
  bool moreRightThanTried = false;
  for (std::size_t p = 0; p < kProgramFacts.size(); ++p) {
    const ProgramFacts& facts = kProgramFacts[p];
    for (std::size_t o = 0; o < kScoredOptionCount; ++o) {
      OptionResult& result = row.results[p][o];
      result.tried = results[kItemTried][facts.scoredOptions[o].kind][facts.slot];
      result.right = results[kItemRight][facts.scoredOptions[o].kind][facts.slot];
      moreRightThanTried = moreRightThanTried || result.right > result.tried;
    }
  }

  if (record.size() < static_cast<std::size_t>(kScoreRecordLength)) {
    notes.push_back(note + "cut short at " + std::to_string(record.size()) + " of " +
                    std::to_string(kScoreRecordLength) + " bytes; shown as read");
  }
  if (untypable) {
    notes.push_back(note + "the class or name holds characters nobody can type; shown as ?");
  }
  // A record cut short is blank-filled; only the bytes there are judged.
  const std::size_t countsThere =
      record.size() > kCountsStart ? std::min(record.size() - kCountsStart, counts.size()) : 0;
  if (counts.substr(0, countsThere).find_first_not_of("0123456789") != std::string_view::npos) {
    notes.push_back(note + "the counts are not digits; shown as read");
  }
  if (moreRightThanTried) notes.push_back(note + "more right answers than tries; shown as read");
  const auto [first, isFirst] = firstRecord_.emplace(
      std::pair{whole.substr(0, kScoreTagLength), whole.substr(kScoreTagLength, kScoreNameLength)},
      row.record);
  if (!isFirst) {
    notes.push_back(note + "the same pupil as record " + std::to_string(first->second) +
                    ", which the programs use; shown as well");
  }
  if (!notes.empty() && ++damagedRecords_ <= kNotedDamagedRecords) {
    for (std::string& line : notes) table_.notes.push_back(std::move(line));
  }
  table_.pupils.push_back(std::move(row));
}

ScoreTable ScoreTableBuilder::finish(long recordCount) && {
  if (recordCount >= nextNumber_) countEmpty(nextNumber_, recordCount - nextNumber_ + 1);
  if (const long more = damagedRecords_ - kNotedDamagedRecords; more > 0) {
    table_.notes.push_back("and " + grouped(more) + " more damaged record" +
                           (more == 1 ? "" : "s"));
  }
  if (emptyRecords_ == 1) {
    table_.notes.push_back("record " + std::to_string(firstEmpty_) +
                           ": only zero bytes, no pupil; not shown");
  } else if (emptyRecords_ > 1) {
    table_.notes.push_back(grouped(emptyRecords_) + " records of only zero bytes, no pupil, " +
                           "the first record " + std::to_string(firstEmpty_) + "; not shown");
  }
  std::stable_sort(table_.pupils.begin(), table_.pupils.end(),
                   [](const PupilRow& a, const PupilRow& b) {
                     // A class spelt in two letter cases stays in two blocks side by side.
                     return std::tuple{lowered(a.className), a.className, lowered(a.name), a.name} <
                            std::tuple{lowered(b.className), b.className, lowered(b.name), b.name};
                   });
  return std::move(table_);
}

ScoreTable scoreTableOf(const std::vector<std::string>& records) {
  ScoreTableBuilder builder("of the records");
  for (std::size_t i = 0; i < records.size(); ++i) {
    builder.add(static_cast<long>(i) + 1, records[i]);
  }
  return std::move(builder).finish(static_cast<long>(records.size()));
}

bool readScoreTable(const ScoreFile& file, ScoreTable& table) {
  ScoreTableBuilder builder(file.path());
  const std::optional<long> records = file.forEachRecord(
      [&](long number, std::string_view record) { builder.add(number, record); });
  table = std::move(builder).finish(records.value_or(0));
  return records.has_value();
}

}  // namespace slate

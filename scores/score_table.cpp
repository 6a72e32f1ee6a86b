#include "scores/score_table.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "common/drill/score_file.h"

namespace slate {

namespace {

constexpr std::size_t kCountsStart = kScoreTagLength + kScoreNameLength;

std::string readable(std::string_view field, bool& untypable) {
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  std::string text;
  for (const char c : field) {
    const bool typable = c >= 32 && c <= 126;
    // The flag is set here but not cleared, so the class and the name of a record can share one.
    untypable = untypable || !typable;
    text += typable ? c : '?';
  }
  return text;
}

std::string lowered(std::string_view text) {
  std::string low(text);
  // Only A to Z are folded, whatever the locale.
  for (char& c : low) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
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

ScoreTable scoreTableOf(const std::vector<std::string>& records) {
  ScoreTable table;
  // The programs use a pupil's first record; a later one is never read.
  std::map<std::pair<std::string, std::string>, long> firstRecord;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string_view record = records[i];
    PupilRow row;
    row.record = static_cast<long>(i) + 1;
    const std::string note = "record " + std::to_string(row.record) + ": ";
    const std::string whole =
        std::string(record) +
        std::string(kScoreRecordLength - std::min<std::size_t>(record.size(), kScoreRecordLength),
                    ' ');
    bool untypable = false;
    row.className = readable(std::string_view(whole).substr(0, kScoreTagLength), untypable);
    row.name =
        readable(std::string_view(whole).substr(kScoreTagLength, kScoreNameLength), untypable);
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
      table.notes.push_back(note + "cut short at " + std::to_string(record.size()) + " of " +
                            std::to_string(kScoreRecordLength) + " bytes; shown as read");
    }
    if (untypable) {
      table.notes.push_back(note +
                            "the class or name holds characters nobody can type; shown as ?");
    }
    // A record cut short is blank-filled; only the bytes there are judged.
    const std::size_t countsThere =
        record.size() > kCountsStart ? std::min(record.size() - kCountsStart, counts.size()) : 0;
    if (counts.substr(0, countsThere).find_first_not_of("0123456789") != std::string_view::npos) {
      table.notes.push_back(note + "the counts are not digits; shown as read");
    }
    if (moreRightThanTried) {
      table.notes.push_back(note + "more right answers than tries; shown as read");
    }
    const auto [first, isFirst] =
        firstRecord.emplace(std::pair{std::string(whole.substr(0, kScoreTagLength)),
                                      std::string(whole.substr(kScoreTagLength, kScoreNameLength))},
                            row.record);
    if (!isFirst) {
      table.notes.push_back(note + "the same pupil as record " + std::to_string(first->second) +
                            ", which the programs use; shown as well");
    }
    table.pupils.push_back(std::move(row));
  }
  std::stable_sort(table.pupils.begin(), table.pupils.end(),
                   [](const PupilRow& a, const PupilRow& b) {
                     // A class spelt in two letter cases stays in two blocks side by side.
                     return std::tuple{lowered(a.className), a.className, lowered(a.name), a.name} <
                            std::tuple{lowered(b.className), b.className, lowered(b.name), b.name};
                   });
  return table;
}

bool readScoreTable(const ScoreFile& file, ScoreTable& table) {
  std::vector<std::string> records;
  const bool there =
      file.forEachRecord([&](long, std::string_view record) { records.emplace_back(record); });
  // The table is replaced whether or not there is a file, so rows from an earlier read do not
  // remain.
  table = scoreTableOf(records);
  return there;
}

}  // namespace slate

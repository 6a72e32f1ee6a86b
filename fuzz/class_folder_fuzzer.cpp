// SPDX-License-Identifier: GPL-3.0-or-later
// The merges of the class's two files, on any bytes a server, a download or
// another browser may hand over. The input is four parts split at 0xFE
// bytes: a score file and one to merge in, a history and one to merge in.
// Whatever they hold: nothing already kept is lost or rewritten, a merge
// of the same thing again changes nothing, and what a merge makes of two
// score files (or of a history) is one again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/class_folder/folder_merge.h"
#include "fuzz/fuzz_check.h"

namespace {

std::vector<std::string_view> parts(std::string_view input) {
  std::vector<std::string_view> found;
  while (found.size() < 3) {
    const std::size_t split = input.find('\xFE');
    if (split == std::string_view::npos) break;
    found.push_back(input.substr(0, split));
    input.remove_prefix(split + 1);
  }
  found.push_back(input);
  while (found.size() < 4) found.emplace_back();
  return found;
}

void scoreFiles(std::string_view base, std::string_view incoming) {
  if (!slate::scoreFileFault(base).empty() || !slate::scoreFileFault(incoming).empty()) return;
  slate::RecordCounts counts;
  const std::string merged = slate::mergeScoreFiles(base, incoming, counts);
  FUZZ_CHECK(slate::scoreFileFault(merged).empty());
  // Records are only added at the end or replaced where they are.
  FUZZ_CHECK(merged.size() >= base.size());
  slate::RecordCounts again;
  FUZZ_CHECK(slate::mergeScoreFiles(merged, incoming, again) == merged);
  FUZZ_CHECK(again.added == 0);
}

void histories(std::string_view base, std::string_view incoming) {
  if (!slate::historyFault(base).empty()) return;
  slate::EntryCounts counts;
  const std::string merged = slate::mergeHistories(base, incoming, counts);
  FUZZ_CHECK(slate::historyFault(merged).empty());
  // Old lines stay as they were, and entries are added once.
  FUZZ_CHECK(merged.compare(0, base.size(), base) == 0);
  slate::EntryCounts again;
  FUZZ_CHECK(slate::mergeHistories(merged, incoming, again) == merged);
  FUZZ_CHECK(again.added == 0);
}

void drills(std::string_view scores, std::string_view history, std::string_view lines) {
  if (!slate::scoreFileFault(scores).empty() || !slate::historyFault(history).empty()) return;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    const std::string_view line = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
    std::string fault;
    const auto entry = slate::parseHistoryLine(line, fault);
    if (!entry) continue;
    const slate::DrillMerge once = slate::mergeDrill(scores, history, *entry);
    FUZZ_CHECK(slate::scoreFileFault(once.scores).empty());
    FUZZ_CHECK(once.history.compare(0, history.size(), history) == 0);
    // Sent again after a lost answer: nothing more.
    const slate::DrillMerge twice = slate::mergeDrill(once.scores, once.history, *entry);
    FUZZ_CHECK(!twice.added && twice.history == once.history && twice.scores == once.scores);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> part = parts(input);
  scoreFiles(part[0], part[1]);
  histories(part[2], part[3]);
  drills(part[0], part[2], part[3]);
  return 0;
}

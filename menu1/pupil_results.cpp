// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu1/pupil_results.h"

#include "common/drill/score_file.h"
#include "common/platform/platform.h"
#include "common/profile/program_facts.h"

namespace slate {

std::string pupilResultsLine(const std::optional<std::string>& counts, const ProgramFacts& facts) {
  ResultsTable results{};
  if (counts) loadCounts(*counts, results);
  std::string line;
  bool tried = false;
  for (const ScoredOption& scored : facts.scoredOptions) {
    const int tries = results[kItemTried][scored.kind][facts.slot];
    const int right = results[kItemRight][scored.kind][facts.slot];
    tried = tried || tries != 0;
    // Short enough for the list's frame.
    line += (line.empty() ? "" : "  ") + std::to_string(scored.option) + ": " +
            (tries == 0 ? "not tried" : std::to_string(right) + " of " + std::to_string(tries));
  }
  return tried ? line : "not tried yet";
}

std::optional<std::string> readPupilCounts(Platform& platform, std::string_view tag,
                                           std::string_view name, bool& readable) {
  readable = false;
  try {
    ScoreFile file = ScoreFile::fromSetting(platform.scoresFolder());
    if (!file.problem().empty()) return std::nullopt;
    file.onLongWait = [&platform](const std::string& text) { platform.notice(text); };
    auto counts = file.findCounts(tag, name);
    // Set only after findCounts has returned, so a pupil without a record gives true with nothing,
    // while a file problem or a ScoreFileError leaves false.
    readable = true;
    return counts;
  } catch (const ScoreFileError&) {
    return std::nullopt;
  }
}

}  // namespace slate

/*
 * Fetches a pupil's stored count characters and turns them into one line of text. A caller reads
 * with readPupilCounts and hands the result to pupilResultsLine, where an absent record leaves the
 * zeroed table as it is and so comes out as untried.
 */
#include "menu1/pupil_results.h"

#include "common/drill/score_file.h"
#include "common/platform/platform.h"

namespace slate {

std::string pupilResultsLine(const std::optional<std::string>& counts, int slot) {
  ResultsTable results{};
  if (counts) loadCounts(*counts, results);
  const auto shown = [&](int kind) {
    const int tried = results[kItemTried][kind][slot];
    if (tried == 0) return std::string("not tried");
    return std::to_string(results[kItemRight][kind][slot]) + " of " + std::to_string(tried);
  };
  // Both untried in full; otherwise short enough for the list's frame.
  if (results[kItemTried][1][slot] == 0 && results[kItemTried][2][slot] == 0) {
    return "not tried yet";
  }
  return "3: " + shown(1) + "  4: " + shown(2);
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

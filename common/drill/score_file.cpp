#include "common/drill/score_file.h"

#include <cstdlib>

namespace slate {

int scoreStatus(int, int) {
  return 3;
}
int readCountPair(std::string_view) {
  return 0;
}
std::string countsText(const ResultsTable&) {
  return std::string(kScoreCountsLength, '0');
}
void loadCounts(std::string_view, ResultsTable&) {}
std::string scoreRecord(std::string_view, std::string_view, std::string_view) {
  return std::string(kScoreRecordLength, ' ');
}
long findScoreRecord(std::string_view, std::string_view, std::string_view) {
  return 0;
}

ScoreFile::ScoreFile(std::string folder) : folder_(std::move(folder)) {}

ScoreFile ScoreFile::fromEnvironment() {
  const char* folder = std::getenv("SLATE_SCORES_DIR");
  return ScoreFile(folder != nullptr ? folder : "");
}

void ScoreFile::readScores(SharedState&, std::string_view, std::string_view) {}
void ScoreFile::writeScores(SharedState&, std::string_view, std::string_view) {}

std::string ScoreFile::path() const {
  return folder_.empty() ? std::string(kScoreFileName)
                         : folder_ + "/" + std::string(kScoreFileName);
}

}  // namespace slate

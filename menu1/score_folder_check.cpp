// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu1/score_folder_check.h"

#include "common/drill/score_file.h"
#include "common/platform/class_folder_link.h"
#include "common/platform/platform.h"

namespace slate {

namespace {

// Between the greeting and the first question of the sign-in screen.
constexpr int kProblemRow = 8;
constexpr int kProblemColumn = 4;

}  // namespace

std::string scoreFolderProblem(Platform& platform) {
  if (std::string problem = platform.scoresFolderProblem(); !problem.empty()) return problem;
  if (ClassFolderLink* link = platform.classFolder()) {
    const ClassFolderOutcome outcome = link->sendAndRefresh();
    return outcome.kind == ClassFolderOutcome::Kind::Refused ? outcome.reason : std::string();
  }
  return ScoreFile::fromSetting(platform.scoresFolder()).writeProblem();
}

void showScoreFolderProblem(Platform& platform, const std::string& problem) {
  if (problem.empty()) return;
  Screen& screen = platform.screen;
  screen.locate(kProblemRow, kProblemColumn);
  screen.print("Results cannot be saved now:");
  screen.locate(kProblemRow + 1, kProblemColumn);
  screen.print("please tell your teacher.");
  platform.notice("Scores cannot be saved: " + problem);
}

}  // namespace slate

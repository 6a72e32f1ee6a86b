// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/profile/profile.h"

#include <array>
#include <cstddef>

#include "assets/assets.h"
#include "common/profile/tunes.h"

namespace slate {

namespace {

using Place = ProgramProfile::PicturePlace;
using Step = ProgramProfile::StartStep;

constexpr Place kNotDrawn{-1, -1, DrawMode::Xor};
constexpr ProgramProfile::BannerPlan kNoBanner{0, 0, 0, 0, 0, 0, 0, nullptr};
constexpr int kNoLimit_px = 0;
constexpr int kBlankLineLength = 39;
constexpr ProgramProfile::DrillDetails kNoDrill{0, 0, 0, "", "", false, false, false};

constexpr std::array<ProgramProfile, kProfiledProgramCount> kProfiles{{
    {
        .id = ProgramId::Borrower,
        .bellOnWrongKeys = false,
        .digitCursorAndBeep = false,
        .lowerCaseYesNo = false,
        .lineWidth = 34,
        .leftMargin = 5,
        .clearLimit_px = 48,
        .pauseResetsToTwo = true,
        .loadingRow = 21,
        .loadingColumn = 5,
        .optionChoiceInRange = true,
        .titlePlace = {10, 0, DrawMode::Copy},
        .bannerPlace = {90, 10, DrawMode::Copy},
        .bannerIsHeading = true,
        .scoredHeadingPlace = {20, 10, DrawMode::Xor},
        .newScreenClearRow = 0,
        .banner = kNoBanner,
        .startSteps = {Step::CopyPupil, Step::Seed, Step::StopOnRestart, Step::OwnSetUp,
                       Step::ReadTexts, Step::Settings},
        .startPause_s = 1.5,
        .blankLineLength = kBlankLineLength,
        .continueTune = kRightAnswerTune,
        .continueTuneOnlyInOptionOne = true,
        .continuePollsAndBlanks = false,
        .drill = {.menuColumn = 2,
                  .optionColumn = 5,
                  .resultsClearRow = 9,
                  .triesWords = " problem, ",
                  .triesWordsPlural = " problems, ",
                  .resultsByOption = true,
                  .continueAfterEveryProblem = true,
                  .scoreShownWithBox = true},
    },
    {
        .id = ProgramId::Quizzer,
        .bellOnWrongKeys = false,
        .digitCursorAndBeep = false,
        .lowerCaseYesNo = false,
        .lineWidth = 34,
        .leftMargin = 4,
        .clearLimit_px = 64,
        .pauseResetsToTwo = true,
        .loadingRow = 21,
        .loadingColumn = 5,
        .optionChoiceInRange = false,
        .titlePlace = {10, 6, DrawMode::Xor},
        .bannerPlace = {70, 25, DrawMode::Copy},
        .bannerIsHeading = false,
        .scoredHeadingPlace = kNotDrawn,
        .newScreenClearRow = 8,  // raised to pixel row 64 by the lower limit
        .banner = {70, 86, 301, 101, 16, 31, 1000, assets::quizzerBannerValues},
        .startSteps = {Step::StopOnRestart, Step::CopyPupil, Step::Seed, Step::Settings},
        .startPause_s = 1.5,
        .blankLineLength = kBlankLineLength,
        .continueTune = kRightAnswerTune,
        .continueTuneOnlyInOptionOne = true,
        .continuePollsAndBlanks = false,
        .drill = {.menuColumn = 6,
                  .optionColumn = 9,
                  .resultsClearRow = 8,  // raised to pixel row 64 by the lower limit
                  .triesWords = " tries, ",
                  .triesWordsPlural = " tries, ",
                  .resultsByOption = false,
                  .continueAfterEveryProblem = false,
                  .scoreShownWithBox = false},
    },
    {
        .id = ProgramId::Gridpage,
        .bellOnWrongKeys = true,
        .digitCursorAndBeep = true,
        .lowerCaseYesNo = true,
        .lineWidth = 36,
        .leftMargin = 4,
        .clearLimit_px = kNoLimit_px,
        .pauseResetsToTwo = false,
        .loadingRow = 21,
        .loadingColumn = 5,
        .optionChoiceInRange = false,
        .titlePlace = {10, 10, DrawMode::Xor},
        .bannerPlace = {70, 25, DrawMode::Xor},
        .bannerIsHeading = false,
        .scoredHeadingPlace = kNotDrawn,
        .newScreenClearRow = 11,
        .banner = {27, 34, 262, 54, 21, 32, 650, assets::gridpageBannerValues},
        .startSteps = {Step::Banner, Step::Seed, Step::Settings},
        .startPause_s = 0,
        .blankLineLength = 0,
        .continueTune = "",
        .continueTuneOnlyInOptionOne = false,
        .continuePollsAndBlanks = false,
        .drill = kNoDrill,
    },
    {
        .id = ProgramId::Factpage,
        .bellOnWrongKeys = false,
        .digitCursorAndBeep = false,
        .lowerCaseYesNo = false,
        .lineWidth = 36,
        .leftMargin = 4,
        .clearLimit_px = kNoLimit_px,
        .pauseResetsToTwo = false,
        .loadingRow = 21,
        .loadingColumn = 1,
        .optionChoiceInRange = false,
        .titlePlace = {2, 10, DrawMode::Xor},
        .bannerPlace = {55, 25, DrawMode::Xor},
        .bannerIsHeading = false,
        .scoredHeadingPlace = kNotDrawn,
        .newScreenClearRow = 11,
        .banner = {40, 94, 279, 114, 21, 32, 999, assets::factpageBannerValues},
        .startSteps = {Step::ReadTexts, Step::Seed, Step::Banner, Step::OwnSetUp, Step::Settings},
        .startPause_s = 1.5,
        .blankLineLength = 0,
        .continueTune = "mb L30 n35n40n45",
        .continueTuneOnlyInOptionOne = false,
        .continuePollsAndBlanks = true,
        .drill = kNoDrill,
    },
}};

constexpr bool inIdOrder() {
  // Compares each row's id with its position, so BORROWER must be 0, QUIZZER 1, GRIDPAGE 2 and
  // FACTPAGE 3. It also catches a forgotten row: if the count grew to 5 with four rows written,
  // the fifth would be zero-filled, and its id 0 would not match position 4.
  for (std::size_t i = 0; i < kProfiles.size(); ++i) {
    if (static_cast<std::size_t>(kProfiles[i].id) != i) return false;
  }
  return true;
}
// Rows in the wrong order stop the build here; otherwise a program would run with another's
// settings.
static_assert(inIdOrder(), "the profiles are indexed by ProgramId");

}  // namespace

// An id with no row makes at() throw std::out_of_range instead of reading past the table; a
// negative one becomes a huge index in the cast and throws too.
const ProgramProfile& profileFor(ProgramId id) {
  return kProfiles.at(static_cast<std::size_t>(id));
}

}  // namespace slate

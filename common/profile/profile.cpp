#include "common/profile/profile.h"

#include <array>
#include <cstddef>

namespace slate {

namespace {

using Place = ProgramProfile::PicturePlace;
using Limit = ProgramProfile::ClearLimit;

constexpr Place kNotDrawn{-1, -1, DrawMode::Xor};
constexpr std::string_view kRightAnswerTune = "mb L30 n35n40n45n40n45";

constexpr std::array<ProgramProfile, 4> kProfiles{{
    {
        .id = ProgramId::Borrower,
        .bellOnWrongKeys = false,
        .digitCursorAndBeep = false,
        .lowerCaseYesNo = false,
        .lineWidth = 34,
        .leftMargin = 5,
        .clearLimit = Limit::Borrower,
        .pauseResetsToTwo = true,
        .loadingRow = 21,
        .loadingColumn = 5,
        .optionChoiceInRange = true,
        .titlePlace = {10, 0, DrawMode::Copy},
        .bannerPlace = {90, 10, DrawMode::Copy},
        .bannerIsHeading = true,
        .scoredHeadingPlace = {20, 10, DrawMode::Xor},
        .newScreenClearRow = 0,
        .continueTune = kRightAnswerTune,
        .continueTuneOnlyInOptionOne = true,
        .continuePollsAndBlanks = false,
    },
    {
        .id = ProgramId::Quizzer,
        .bellOnWrongKeys = false,
        .digitCursorAndBeep = false,
        .lowerCaseYesNo = false,
        .lineWidth = 34,
        .leftMargin = 4,
        .clearLimit = Limit::Quizzer,
        .pauseResetsToTwo = true,
        .loadingRow = 21,
        .loadingColumn = 5,
        .optionChoiceInRange = false,
        .titlePlace = {10, 6, DrawMode::Xor},
        .bannerPlace = {70, 25, DrawMode::Copy},
        .bannerIsHeading = false,
        .scoredHeadingPlace = kNotDrawn,
        .newScreenClearRow = 8,  // raised to pixel row 64 by the lower limit
        .continueTune = kRightAnswerTune,
        .continueTuneOnlyInOptionOne = true,
        .continuePollsAndBlanks = false,
    },
    {
        .id = ProgramId::Gridpage,
        .bellOnWrongKeys = true,
        .digitCursorAndBeep = true,
        .lowerCaseYesNo = true,
        .lineWidth = 36,
        .leftMargin = 4,
        .clearLimit = Limit::None,
        .pauseResetsToTwo = false,
        .loadingRow = 21,
        .loadingColumn = 5,
        .optionChoiceInRange = false,
        .titlePlace = {10, 10, DrawMode::Xor},
        .bannerPlace = {70, 25, DrawMode::Xor},
        .bannerIsHeading = false,
        .scoredHeadingPlace = kNotDrawn,
        .newScreenClearRow = 11,
        .continueTune = "",
        .continueTuneOnlyInOptionOne = false,
        .continuePollsAndBlanks = false,
    },
    {
        .id = ProgramId::Factpage,
        .bellOnWrongKeys = false,
        .digitCursorAndBeep = false,
        .lowerCaseYesNo = false,
        .lineWidth = 36,
        .leftMargin = 4,
        .clearLimit = Limit::None,
        .pauseResetsToTwo = false,
        .loadingRow = 21,
        .loadingColumn = 1,
        .optionChoiceInRange = false,
        .titlePlace = {2, 10, DrawMode::Xor},
        .bannerPlace = {55, 25, DrawMode::Xor},
        .bannerIsHeading = false,
        .scoredHeadingPlace = kNotDrawn,
        .newScreenClearRow = 11,
        .continueTune = "mb L30 n35n40n45",
        .continueTuneOnlyInOptionOne = false,
        .continuePollsAndBlanks = true,
    },
}};

constexpr bool inIdOrder() {
  for (std::size_t i = 0; i < kProfiles.size(); ++i) {
    if (static_cast<std::size_t>(kProfiles[i].id) != i) return false;
  }
  return true;
}
static_assert(inIdOrder(), "the profiles are indexed by ProgramId");

}  // namespace

const ProgramProfile& profileFor(ProgramId id) {
  return kProfiles.at(static_cast<std::size_t>(id));
}

}  // namespace slate

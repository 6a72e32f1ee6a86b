// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizzer/option_plan.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace slate {

namespace {

constexpr std::array<OptionPlan, kOptionCount> kPlans = {{
    {.sidePictureY = 80,
     .objectPause_s = 1,
     .centredGrid = false,
     .pauseAfterObjects_s = 2,
     .asksToSubtract = false,
     .numbersFrames = false,
     .praiseTextEvery = 1},
    {.sidePictureY = 90,
     .objectPause_s = 0.25,
     .centredGrid = true,
     .pauseAfterObjects_s = 2,
     .asksToSubtract = true,
     .numbersFrames = true,
     .praiseTextEvery = 1},
    {.sidePictureY = 90,
     .objectPause_s = 0.25,
     .centredGrid = true,
     .pauseAfterObjects_s = 0.5,
     .asksToSubtract = true,
     .numbersFrames = false,
     .praiseTextEvery = 1},
    // Digits only: no objects; the praise word after every third right answer.
    {.sidePictureY = 90,
     .objectPause_s = 0,
     .centredGrid = false,
     .pauseAfterObjects_s = 0,
     .asksToSubtract = true,
     .numbersFrames = false,
     .praiseTextEvery = 3},
}};

// Rows for options 1 to 3, in the order of the fields of ProblemPlaces. Option 4 has no row:
// problemPlaces takes an index past the end as the sign to compute the places.
constexpr std::array<ProblemPlaces, 3> kBelowTheBoard = {{
    {54, true, {70, 153}, 88, 98, 125, 158},
    {54, true, {70, 153}, 88, 98, 128, 158},
    {54, false, {80, 153}, 107, 122, 162, 158},
}};

// Option 4 writes the problem on one row inside the board, each part a
// fixed distance after the one before it.
constexpr int kInBoardX_px = 55;
constexpr int kInBoardY_px = 90;
constexpr int kDigitStep_px = 10;
constexpr int kMinusAfterDigits_px = 14;
// drawMinus puts its bar 11 and 12 pixels below the y it gets, so y = 85 gives rows 96 and 97, the
// middle of an answer place running from 90 to 103.
constexpr int kMinusRaise_px = 5;
constexpr int kSubtrahendAfterMinus_px = 24;
constexpr int kEqualsAfterSubtrahend_px = 15;
constexpr int kAnswerAfterEquals_px = 40;

constexpr int kCellsPerRow = 6;
constexpr int kCellWidth_px = 32;
constexpr int kCellHeight_px = 25;
constexpr int kGridLeft_px = 18;
constexpr int kThreeRowsTop_px = 74;
constexpr int kTwoRowsTop_px = 86;
constexpr int kOneRowTop_px = 99;

// Turns option 1..4 into index 0..3; 0 is treated as option 1 and 9 as option 4.
std::size_t indexOf(int option) {
  return static_cast<std::size_t>(std::clamp(option, 1, kOptionCount) - 1);
}

}  // namespace

const OptionPlan& optionPlan(int option) {
  return kPlans[indexOf(option)];
}

ProblemPlaces problemPlaces(int option, int minuendDigits) {
  const std::size_t index = indexOf(option);
  if (index < kBelowTheBoard.size()) return kBelowTheBoard[index];
  // Two minuend digits give 55 + 20 + 14 = 89 for the minus, then 113, 128 and 168 for subtrahend,
  // equals and answer; with one digit each stands 10 further left.
  const int minusX = kInBoardX_px + kDigitStep_px * minuendDigits + kMinusAfterDigits_px;
  const int subtrahendX = minusX + kSubtrahendAfterMinus_px;
  const int equalsX = subtrahendX + kEqualsAfterSubtrahend_px;
  return {kInBoardX_px, false,   {minusX, kInBoardY_px - kMinusRaise_px},
          subtrahendX,  equalsX, equalsX + kAnswerAfterEquals_px,
          kInBoardY_px};
}

// n must start at 1, and 18 objects fill the three rows the board has room for. Cell 8 of a
// centred group of 11 is the second in its second row: x = 18 + 32 = 50, y = 86 + 25 = 111.
Point objectCell(int n, int groupSize, bool centredGrid) {
  int top = kThreeRowsTop_px;
  if (centredGrid && groupSize <= 2 * kCellsPerRow) {
    top = groupSize > kCellsPerRow ? kTwoRowsTop_px : kOneRowTop_px;
  }
  return {kGridLeft_px + kCellWidth_px * ((n - 1) % kCellsPerRow),
          top + kCellHeight_px * ((n - 1) / kCellsPerRow)};
}

}  // namespace slate

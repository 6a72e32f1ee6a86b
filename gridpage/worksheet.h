// SPDX-License-Identifier: GPL-3.0-or-later
// The problems of one subtraction worksheet, drawn at random into the
// shared state block: for problem p, worksheetNumbers (1, p) is the answer,
// (2, p) the subtrahend negated and (3, p) the minuend, and worksheetTexts
// holds the same as text.
#pragma once

#include <cstddef>

namespace slate {

// The first index of worksheetNumbers and worksheetTexts.
inline constexpr std::size_t kAnswerRow = 1;
inline constexpr std::size_t kSubtrahendRow = 2;
inline constexpr std::size_t kMinuendRow = 3;

struct SharedState;
class Random;
class SheetRequest;

// A whole number with exactly sheetDigits - 1 digits, every one equally likely.
int drawTerm(Random& random, int sheetDigits);

// Problems 1..sheetProblems: minuend a + b take away b, answer a, with a and
// b drawn in that order. Places beyond sheetProblems keep what they held.
void generateWorksheet(SharedState& state, Random& random, const SheetRequest& request);

}  // namespace slate

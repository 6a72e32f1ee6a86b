// SPDX-License-Identifier: GPL-3.0-or-later
// Column-subtraction problems: the three numbers, their digit texts and the
// regrouped value of every top digit, kept in the shared state block; plus
// the thousands-comma rule and the names of the columns.
#pragma once

#include <string>
#include <string_view>

namespace slate {

class Random;
struct SharedState;

inline constexpr int kMinDigitCount = 2;
inline constexpr int kMaxDigitCount = 5;

// Draws a problem of digitCount (2..5) digits that meets every rule: the top
// number has no zero digit, and bottom and answer have digitCount digits
// too. Fills problemNumbers (1 answer, 2 bottom, 3 top), problemDigits,
// regroupedDigits and regroupedTexts.
void generateProblem(Random& random, int digitCount, SharedState& state);

// Stores the given problem (top > bottom, both of digitCount digits) and
// works out the regrouping: what generateProblem does once it has drawn a
// problem it accepts.
void setProblem(int top, int bottom, int digitCount, SharedState& state);

// Whether a comma stands just left of the digit at position p (1 = the
// leftmost digit) in a number of digitCount digits.
bool commaBefore(int p, int digitCount);
// The answer text with its thousands comma: "2624" -> "2,624"; "864" stays.
std::string commaAnswer(std::string_view answer);

// Index into columnNames of the column at position p, and of the column a
// borrowing column p borrows from.
int columnNameIndex(int p, int digitCount);
int lendingColumnNameIndex(int p, int digitCount);
const std::string& columnName(const SharedState& state, int p, int digitCount);
const std::string& lendingColumnName(const SharedState& state, int p, int digitCount);

}  // namespace slate

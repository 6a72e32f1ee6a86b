// SPDX-License-Identifier: GPL-3.0-or-later
#include "gridpage/worksheet.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/platform/number_format.h"
#include "common/platform/random.h"
#include "common/state/shared_state.h"
#include "gridpage/sheet_request.h"

namespace slate {

namespace {

// 10 to the power 0..4: the terms of sheetDigits 2..5 lie from 10^(d - 2)
// to 10^(d - 1) - 1.
constexpr int kPowersOfTen[] = {1, 10, 100, 1000, 10000};

}  // namespace

int drawTerm(Random& random, int sheetDigits) {
  // The question takes only 2..5; nothing else may reach past the table.
  const int digits = std::clamp(sheetDigits, kFewestDigits, kMostDigits);
  const int limit = kPowersOfTen[digits - 1];
  const int smallest = kPowersOfTen[digits - 2];
  // Redrawing the short numbers keeps the rest equally likely; nine draws
  // in ten are taken.
  for (;;) {
    const int n = static_cast<int>(std::floor(random.next() * limit));
    if (n >= smallest) return n;
  }
}

void generateWorksheet(SharedState& state, Random& random, const SheetRequest& request) {
  auto& numbers = state.worksheetNumbers;
  auto& texts = state.worksheetTexts;
  for (int p = 1; p <= request.sheetProblems(); ++p) {
    const auto at = static_cast<std::size_t>(p);
    const int a = drawTerm(random, request.sheetDigits());
    const int b = drawTerm(random, request.sheetDigits());
    numbers[kAnswerRow][at] = static_cast<float>(a);
    numbers[kSubtrahendRow][at] = static_cast<float>(-b);
    numbers[kMinuendRow][at] = static_cast<float>(a + b);
    texts[kAnswerRow][at] = numberText(a);
    texts[kSubtrahendRow][at] = "-" + numberText(b);
    texts[kMinuendRow][at] = numberText(a + b).substr(1);
  }
}

}  // namespace slate

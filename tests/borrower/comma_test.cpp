// SPDX-License-Identifier: GPL-3.0-or-later
// The thousands comma on the board and in "The correct answer is ...", and
// the column names of the tutor's messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "borrower/problem.h"
#include "borrower/start_up.h"
#include "common/platform/picture.h"
#include "common/state/shared_state.h"

namespace slate {
namespace {

TEST(CommaRule, StandsBeforeTheHundredsInFourAndFiveDigitNumbers) {
  struct Case {
    int digitCount;
    std::vector<int> positionsWithComma;
  };
  const Case cases[] = {{2, {}}, {3, {}}, {4, {2}}, {5, {3}}};
  for (const Case& c : cases) {
    std::vector<int> found;
    for (int p = 1; p <= c.digitCount; ++p) {
      if (commaBefore(p, c.digitCount)) found.push_back(p);
    }
    EXPECT_EQ(found, c.positionsWithComma) << c.digitCount << " digits";
  }
}

TEST(CommaRule, FormatsTheAnswer) {
  const std::pair<const char*, const char*> cases[] = {
      {"2624", "2,624"}, {"78766", "78,766"}, {"10000", "10,000"}, {"864", "864"}, {"40", "40"}};
  for (const auto& [answer, shown] : cases) EXPECT_EQ(commaAnswer(answer), shown);
}

TEST(ColumnNames, NameColumnsFromTheRight) {
  SharedState state;
  BorrowerValues values;
  loadBuiltInTexts(state, values);
  EXPECT_EQ(columnName(state, 4, 4), "ones");
  EXPECT_EQ(columnName(state, 1, 5), "ten-thousands");
  EXPECT_EQ(columnName(state, 2, 3), "tens");
  // The column a borrowing column borrows from is the next one to its left.
  EXPECT_EQ(lendingColumnName(state, 5, 5), "tens");
  EXPECT_EQ(lendingColumnName(state, 1, 5), "hundred-thousands");
  EXPECT_EQ(values.columnSuffix, " column.");
  EXPECT_EQ(state.optionNames[1], "Demonstration");
  EXPECT_EQ(state.optionNames[4], "Answers only");
  EXPECT_EQ(state.optionNames[5], "");
}

TEST(CommaPicture, IsTheEightByEightGlyph) {
  SharedState state;
  state.commaPicture.fill(-1);
  buildCommaPicture(state);
  const std::span<const std::int16_t> picture(state.commaPicture);
  EXPECT_EQ(pictureWidth_px(picture), 8);
  EXPECT_EQ(pictureRows(picture), 8);
  const char* expected[] = {"........", "........", "....ww..", "....ww..",
                            "...ww...", "..ww....", "........", "........"};
  for (int y = 0; y < 8; ++y) {
    std::string row;
    for (int x = 0; x < 8; ++x) row += picturePixel(picture, x, y) == 3 ? 'w' : '.';
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }
  // Nothing of an earlier picture is left past the glyph.
  for (std::size_t i = pictureWords(8, 8); i < state.commaPicture.size(); ++i) {
    EXPECT_EQ(state.commaPicture[i], 0) << "word " << i;
  }
}

}  // namespace
}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// One problem worked in each of the four options: the messages, pauses,
// marks and answer digits in their order, and the finish of the problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "borrower/tutor_rig.h"

namespace slate::test {
namespace {

// A pause as the pupil sees it: its length and the message row's text,
// with the column it starts at.
struct SeenPause {
  double length_s;
  int column;
  std::string text;
  std::string explanation = "";

  bool operator==(const SeenPause&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SeenPause& p) {
  out << "{" << p.length_s << ", " << p.column << ", \"" << p.text << "\"";
  if (!p.explanation.empty()) out << ", \"" << p.explanation << "\"";
  return out << "}";
}

std::string trimmed(const std::string& row) {
  const auto first = row.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

int startColumn(const std::string& row) {
  const auto first = row.find_first_not_of(' ');
  return first == std::string::npos ? 0 : static_cast<int>(first) + 1;
}

std::vector<SeenPause> seenPauses(const FakeHost& host) {
  std::vector<SeenPause> seen;
  for (const auto& m : host.pauses) {
    seen.push_back({m.length_s, startColumn(m.row(10)), trimmed(m.row(10)), trimmed(m.row(22))});
  }
  return seen;
}

// The answer digits as the board shows them, white at x(p) + 1.
void expectAnswer(TutorRig& t, const std::string& digits) {
  Board board = t.board();
  for (int p = 1; p <= t.digitCount; ++p) {
    SCOPED_TRACE("answer position " + std::to_string(p));
    EXPECT_EQ(litPixelMismatch(t.screen(), t.state.digitPicture(digits[p - 1] - '0'),
                               board.cellLeft_px(p) + 1, 139, 3),
              "");
  }
}

TEST(Demonstration, WorksEveryColumnWithItsMessagesAndPauses) {
  TutorRig t(5342, 2718);
  Tutor tutor = t.tutor(1);
  tutor.workProblem();

  // The first standard pause after the start lasts 1.5 seconds, every later
  // one 2; the borrow message starts where the column message started.
  const std::vector<SeenPause> expected = {
      {1.5, 12, "Subtract the ones column."},   {0.5, 12, "Borrow from the tens."},
      {2, 12, "Borrow from the tens."},         {2, 12, "Borrow from the tens."},
      {2, 12, "Borrow from the tens."},         {2, 12, "Subtract the tens column."},
      {2, 12, "Subtract the tens column."},     {2, 12, "Subtract the tens column."},
      {2, 8, "Subtract the hundreds column."},  {0.5, 8, "Borrow from the thousands."},
      {2, 8, "Borrow from the thousands."},     {2, 8, "Borrow from the thousands."},
      {0.5, 20, "Put in the comma."},           {2, 20, "Put in the comma."},
      {2, 7, "Subtract the thousands column."}, {2, 7, "Subtract the thousands column."},
      {2, 7, "Subtract the thousands column."},
  };
  EXPECT_EQ(seenPauses(t.host), expected);
  EXPECT_DOUBLE_EQ(t.host.elapsed_s() - 36000, 29);

  // The answer digit is written between the two pauses of its column.
  const Board board = t.board();
  const auto& beforeOnes = t.host.pauses[2].pixels;
  const auto& afterOnes = t.host.pauses[3].pixels;
  const int onesDigit_px = (139 + 3) * kScreenWidth_px + board.cellLeft_px(4) + 1 + 4;
  EXPECT_EQ(beforeOnes[onesDigit_px], 0);
  EXPECT_EQ(afterOnes[onesDigit_px], 3);

  EXPECT_EQ(t.screen().textRow(13), std::string(14, ' ') + " 413 312" + std::string(18, ' '));
  expectAnswer(t, "2624");
  EXPECT_EQ(litPixelMismatch(t.screen(), t.state.commaPicture, board.cellLeft_px(2) - 5, 148, 3),
            "");
  // Every top digit changed: each keeps its strokes over the white digit.
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(t.screen().pixel(board.cellLeft_px(p) + 2, 116), 2) << "position " << p;
    EXPECT_EQ(t.screen().pixel(board.cellLeft_px(p) + 5, 107), 3) << "position " << p;
  }
  // Finished: the side picture has gone and the done picture stands.
  EXPECT_EQ(boxMismatch(t.screen(), 210, 80, 299, 139, 0), "");
  EXPECT_EQ(pictureMismatch(t.screen(), t.state.donePicture, 10, 86), "");
  EXPECT_EQ(t.drill.rightCount, 0);
  EXPECT_TRUE(t.host.music.empty());
}

TEST(ExamplesWithHelp, ExplainsAWrongDigitAndWritesTheRightOne) {
  TutorRig t(5342, 2718);
  t.host.addKeys({"7", "2", "6", "2"});  // the ones should be 4
  Tutor tutor = t.tutor(2);
  tutor.workProblem();

  const std::vector<SeenPause> ones = {
      {1.5, 12, "Subtract the ones column."},
      {0.5, 16, "Borrow from the tens."},
      {2, 16, "Borrow from the tens.", "12 - 8 = 4"},
      {2, 16, "Borrow from the tens.", "12 - 8 = 4"},
  };
  const auto seen = seenPauses(t.host);
  ASSERT_GE(seen.size(), ones.size());
  EXPECT_EQ(std::vector<SeenPause>(seen.begin(), seen.begin() + 4), ones);
  // The explanation stays for the pause that ends the column. The wrong 7 is
  // never drawn: the explanation stands over an empty answer place.
  const Board board = t.board();
  const int onesDigit_px = (139 + 3) * kScreenWidth_px + board.cellLeft_px(4) + 1 + 4;
  EXPECT_EQ(t.host.pauses[2].pixels[onesDigit_px], 0);
  // Right digits take no explanation: one pause at each column's end, the
  // borrow's two and the comma's short one.
  EXPECT_EQ(seen.size(), 4U + 1 + 4 + 1);
  expectAnswer(t, "2624");
  EXPECT_EQ(pictureMismatch(t.screen(), t.state.donePicture, 10, 86), "");
  EXPECT_EQ(t.drill.rightCount, 0);
}

TEST(StepByStep, AllRightPraisesThePupilAndRaisesTheScore) {
  TutorRig t(5342, 2718);
  for (int k = 1; k <= 4; ++k) t.state.praiseWords[k] = "Great";
  t.drill.pupilName = "Ann";
  t.host.addKeys({"4", "2", "6", "2"});
  Tutor tutor = t.tutor(3);
  tutor.workProblem();

  // Only the comma prompt pauses, and the praise "Great, Ann!" slides along
  // row 10 a column a step until it ends at column 19.
  std::vector<SeenPause> expected = {{0.5, 20, "Put in the comma."}};
  for (int column = 1; column <= 9; ++column) expected.push_back({0.02, column, "Great, Ann!"});
  EXPECT_EQ(seenPauses(t.host), expected);
  // Each key is taken under that column's message, borrow message last.
  std::vector<std::string> atKeys;
  for (const auto& key : t.host.keys) atKeys.push_back(trimmed(key.row(10)));
  EXPECT_EQ(atKeys, (std::vector<std::string>{"Borrow from the tens.", "Subtract the tens column.",
                                              "Borrow from the thousands.",
                                              "Subtract the thousands column."}));
  expectAnswer(t, "2624");
  EXPECT_FALSE(tutor.problemWrong());
  EXPECT_EQ(t.drill.rightCount, 1);
  EXPECT_EQ(t.score(), "   1");
  EXPECT_EQ(t.host.music, std::vector<std::string>{"mb L30 n35n40n45n40n45"});
  EXPECT_EQ(t.screen().textRow(10), std::string(8, ' ') + "Great, Ann!" + std::string(21, ' '));
  EXPECT_EQ(boxMismatch(t.screen(), 210, 80, 299, 139, 0), "");
  EXPECT_EQ(pictureMismatch(t.screen(), t.state.donePicture, 10, 86), "");
}

TEST(StepByStep, AWrongDigitStaysAndTheCorrectAnswerIsShown) {
  TutorRig t(5342, 2718);
  t.host.addKeys({"4", "2", "5", "2"});  // the hundreds should be 6
  Tutor tutor = t.tutor(3);
  tutor.workProblem();
  EXPECT_TRUE(tutor.problemWrong());
  expectAnswer(t, "2524");
  EXPECT_EQ(t.drill.rightCount, 0);
  EXPECT_EQ(t.score(), "    ");
  EXPECT_EQ(t.host.music, std::vector<std::string>{"mb L15 n45n15n15"});
  EXPECT_EQ(t.screen().textRow(10),
            std::string(8, ' ') + "The correct answer is 2,624." + std::string(4, ' '));
  // The side picture stays; no done picture.
  EXPECT_EQ(pictureMismatch(t.screen(), t.state.sidePicture, 210, 80), "");
  EXPECT_EQ(boxMismatch(t.screen(), 10, 86, 73, 103, 0), "");
}

TEST(StepByStep, KeysOtherThanDigitsChangeNothingWhileADigitIsAwaited) {
  TutorRig t(52, 17);
  t.host.addKeys({"\x1b", "a", "\r", " ", "5", "3"});
  Tutor tutor = t.tutor(3);
  tutor.workProblem();
  ASSERT_EQ(t.host.keys.size(), 6U);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(t.host.keys[i].pixels, t.host.keys[0].pixels) << "key " << i;
    EXPECT_EQ(t.host.keys[i].row(10), t.host.keys[0].row(10)) << "key " << i;
  }
  expectAnswer(t, "35");
  EXPECT_EQ(t.drill.rightCount, 1);
}

TEST(AnswersOnly, ShowsOnlyTheCommaPromptAndTheCorrectAnswer) {
  TutorRig t(5342, 2718);
  t.host.addKeys({"4", "2", "6", "3"});  // the thousands should be 2
  Tutor tutor = t.tutor(4);
  tutor.workProblem();

  EXPECT_TRUE(t.host.pauses.empty());
  std::vector<std::string> atKeys;
  for (const auto& key : t.host.keys) atKeys.push_back(key.row(10));
  // No column or borrow messages; the comma prompt at column 20 stays until
  // the next digit is typed.
  const std::string none(40, ' ');
  const std::string comma = std::string(19, ' ') + "Put in the comma." + std::string(4, ' ');
  EXPECT_EQ(atKeys, (std::vector<std::string>{none, none, none, comma}));
  // No strokes and no regrouped values.
  const Board board = t.board();
  EXPECT_EQ(countColour(t.screen(), 2, 80, 104, 199, 118), 0);
  EXPECT_EQ(trimmed(t.screen().textRow(13)), "");
  expectAnswer(t, "3624");
  EXPECT_EQ(litPixelMismatch(t.screen(), t.state.commaPicture, board.cellLeft_px(2) - 5, 148, 3),
            "");
  EXPECT_EQ(t.host.music, std::vector<std::string>{"mb L15 n45n15n15"});
  EXPECT_EQ(t.screen().textRow(10),
            std::string(8, ' ') + "The correct answer is 2,624." + std::string(4, ' '));
}

TEST(Praise, ALineOfTwentyOrMoreIsNotShownButStillCounts) {
  TutorRig t(52, 17);
  for (int k = 1; k <= 4; ++k) t.state.praiseWords[k] = "Excellent";
  t.drill.pupilName = "Roberta";  // "Excellent, Roberta!" is 19: shown at column 1
  Tutor tutor = t.tutor(4);
  tutor.praisePupil();
  EXPECT_EQ(trimmed(t.screen().textRow(10)), "Excellent, Roberta!");
  EXPECT_EQ(startColumn(t.screen().textRow(10)), 1);

  TutorRig longer(52, 17);
  for (int k = 1; k <= 4; ++k) longer.state.praiseWords[k] = "Excellent";
  longer.drill.pupilName = "Robertas";  // 20 characters
  Tutor tutor2 = longer.tutor(4);
  tutor2.praisePupil();
  EXPECT_EQ(trimmed(longer.screen().textRow(10)), "");
  EXPECT_EQ(longer.drill.rightCount, 1);
  EXPECT_EQ(longer.score(), "   1");
  EXPECT_EQ(longer.host.music, std::vector<std::string>{"mb L30 n35n40n45n40n45"});
}

}  // namespace
}  // namespace slate::test

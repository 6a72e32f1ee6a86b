// SPDX-License-Identifier: GPL-3.0-or-later
// The four problem procedures: where each part of a problem stands, how long
// each takes, and how answers are judged, rewarded and corrected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game_rig.h"

namespace slate::test {
namespace {

using ::testing::ElementsAre;

// Plays single problems of options 1 to 4 on a rig and checks the screen, clock, music and score
// they leave. Each test fixes the numbers with setProblem and queues the keys beforehand, because
// a problem takes its answers from that queue while it runs. The tune strings are matched whole
// against the rig's music list, which is how object tunes are told from the tunes for right and
// wrong answers. The last test draws new problems from a seeded generator instead.
constexpr const char* kObjectTune = "mb l35 n45n40";
constexpr const char* kRightTune = "mb L30 n35n40n45n40n45";
constexpr const char* kWrongTune = "mb L15 n45n15n15";

// Expected pixel places for one problem. The digits and the equals sign share rowY, while the
// minus has a y of its own.
struct LayoutCase {
  int option;
  int minuend;
  int subtrahend;
  std::vector<int> minuendX;  // of each digit
  int minusX, minusY;
  int subtrahendX;
  int equalsX;
  int answerX;
  int rowY;
};

TEST(ProblemLayout, PutsEachPartOfTheProblemInItsPlace) {
  // Only in option 4 does the rest of the row move with the minuend's length: with 14 instead of
  // 7, each place after the minuend is 10 further right, 79 becoming 89 and 158 becoming 168. In
  // options 1 and 3 those places stay put, and a lone 7 stands at 54, which is the units place of
  // 14 in option 1 but its tens place in option 3.
  const LayoutCase cases[] = {
      {1, 14, 5, {44, 54}, 70, 153, 88, 98, 125, 158},
      {1, 7, 3, {54}, 70, 153, 88, 98, 125, 158},
      {2, 10, 1, {44, 54}, 70, 153, 88, 98, 128, 158},
      {3, 14, 5, {54, 64}, 80, 153, 107, 122, 162, 158},
      {3, 7, 3, {54}, 80, 153, 107, 122, 162, 158},
      {4, 7, 3, {55}, 79, 85, 103, 118, 158, 90},
      {4, 14, 5, {55, 65}, 89, 85, 113, 128, 168, 90},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE("option " + std::to_string(c.option) + ", " + std::to_string(c.minuend) + " - " +
                 std::to_string(c.subtrahend));
    GameRig g(c.option);
    const int difference = c.minuend - c.subtrahend;
    g.setProblem(c.minuend, c.subtrahend);
    g.rig.host.addKey(std::to_string(difference));
    g.game.drawBoard(1);
    g.problems.run();
    const Screen& s = g.screen();
    const std::string digits = std::to_string(c.minuend);
    for (std::size_t i = 0; i < digits.size(); ++i) {
      EXPECT_EQ(
          pictureMismatch(s, g.rig.state.digitPicture(digits[i] - '0'), c.minuendX[i], c.rowY, 3),
          "")
          << "minuend digit " << i + 1 << " at x " << c.minuendX[i];
    }
    // The bar is 12 pixels wide and 2 high inside its picture: for a minus at 70, 153 it covers x
    // 72 to 83 and y 164 to 165.
    EXPECT_EQ(boxMismatch(s, c.minusX + 2, c.minusY + 11, c.minusX + 13, c.minusY + 12, 3), "")
        << "minus";
    EXPECT_EQ(pictureMismatch(s, g.rig.state.digitPicture(c.subtrahend), c.subtrahendX, c.rowY, 3),
              "")
        << "subtrahend";
    // Two bars with a gap: for rowY 158 they lie on rows 162 to 163 and 166 to 167, and rows 164
    // to 165 between them must be colour 0.
    EXPECT_EQ(boxMismatch(s, c.equalsX + 10, c.rowY + 4, c.equalsX + 21, c.rowY + 5, 3) +
                  boxMismatch(s, c.equalsX + 10, c.rowY + 8, c.equalsX + 21, c.rowY + 9, 3) +
                  boxMismatch(s, c.equalsX + 10, c.rowY + 6, c.equalsX + 21, c.rowY + 7, 0),
              "")
        << "equals";
    EXPECT_EQ(pictureMismatch(s, g.rig.state.digitPicture(difference), c.answerX, c.rowY, 3), "")
        << "answer";
  }
}

TEST(ProblemLayout, DrawsTheSidePictureForTheOption) {
  for (const auto& [option, y] : std::map<int, int>{{1, 80}, {2, 90}, {3, 90}, {4, 90}}) {
    SCOPED_TRACE("option " + std::to_string(option));
    GameRig g(option);
    g.setProblem(5, 2);
    g.rig.host.addKey("3");
    g.game.drawBoard(1);
    g.problems.run();
    EXPECT_EQ(pictureMismatch(g.screen(), g.rig.state.sidePicture, 230, y), "");
  }
}

struct TimingCase {
  int option;
  std::string answer;
  double seconds;  // from the start of the problem to its end
  int objectTunes;
};

// 14 - 5 = 9, every key pressed the moment it is asked for.
TEST(ProblemTiming, PausesAsLongAsEachOptionWaits) {
  // The sums keep the separate waits visible. The 19 object tunes are 14 for the minuend and 5 for
  // the subtrahend; in options 2 and 3 they account for 0.25 seconds each, so option 2 answered 9
  // at once takes 4.75 + 2.5 = 7.25 seconds.
  const TimingCase cases[] = {
      {1, "", 14 + 2 + 0.5 + 5, 19},
      {2, "9", 0.25 * 19 + 2.5, 19},
      {2, "7 9", 0.25 * 19 + 2.5 + 0.5, 19},
      {2, "7 6", 0.25 * 19 + 2.5 + 0.5 + 0.5 + 1.5, 19},
      {3, "9", 0.25 * 19 + 1, 19},
      {3, "8", 0.25 * 19 + 1 + 2, 19},
      {4, "9", 0.5, 0},
      {4, "8", 0.9 + 0.5, 0},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE("option " + std::to_string(c.option) + ", answer " + c.answer);
    GameRig g(c.option);
    g.setProblem(14, 5);
    for (char key : c.answer) {
      // The blank in an answer only parts the two tries for the reader; "7 9" queues two keys.
      if (key != ' ') g.rig.host.addKey(std::string(1, key));
    }
    const double start_s = g.rig.host.elapsed_s();
    g.problems.run();
    EXPECT_NEAR(g.rig.host.elapsed_s() - start_s, c.seconds, 1e-6);
    EXPECT_EQ(std::count(g.rig.host.music.begin(), g.rig.host.music.end(), kObjectTune),
              c.objectTunes);
    // An empty queue shows that a second try was asked for where the case lists one.
    EXPECT_EQ(g.rig.host.keysLeft(), 0U);
  }
}

TEST(CountingBack, GivesASecondTryAndThenShowsTheProblem) {
  struct Case {
    std::vector<std::string> keys;
    std::vector<std::string> tunes;  // besides the object tunes
    bool praised;
  };
  const Case cases[] = {
      {{"8"}, {kRightTune}, true},
      {{"7", "8"}, {kWrongTune, kRightTune}, true},
      {{"7", "9"}, {kWrongTune, kWrongTune}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front() + (c.keys.size() > 1 ? " " + c.keys.back() : ""));
    GameRig g(2);
    g.setProblem(15, 7);
    // Queued ahead of the answers: if it were judged as one, the single-key case would begin with
    // the wrong tune.
    g.rig.host.addKey("esc");  // ignored while the answer is awaited
    g.rig.host.addKeys(c.keys);
    g.game.drawBoard(3);
    g.problems.countBackProblem();
    std::vector<std::string> tunes;
    for (const std::string& tune : g.rig.host.music) {
      if (tune != kObjectTune) tunes.push_back(tune);
    }
    EXPECT_EQ(tunes, c.tunes);
    const std::string text = g.screen().textRow(10).substr(29, 10);
    if (c.praised) {
      EXPECT_THAT(text, ::testing::AnyOf("Great!    ", "Super!    ", "Well done!", "Excellent!"));
    } else {
      EXPECT_EQ(text, "15 - 7 = 8");
    }
    EXPECT_EQ(g.problem.secondTry, c.keys.size() > 1 ? 1 : 0);
    EXPECT_EQ(g.drill.rightCount, 0) << "option 2 is not scored";
    // After 7 and then 9, the wrong 9 stays at the answer place and the right 8 appears only in
    // the text.
    const int last = c.keys.back()[0] - '0';
    EXPECT_EQ(pictureMismatch(g.screen(), g.rig.state.digitPicture(last), 128, 158, 3), "")
        << "the last answer stands alone at the answer place";
  }
}

TEST(PictureProblems, CountOnlyTheRightAnswers) {
  GameRig g(3);
  g.setProblem(9, 4);
  g.rig.host.addKeys({"5", "3"});
  g.problems.pictureProblem();
  EXPECT_EQ(g.drill.rightCount, 1);
  EXPECT_EQ(g.screen().textRow(4).substr(33, 4), "   1");
  EXPECT_EQ(g.rig.host.music.back(), kRightTune);

  // The numbers and the score carry over from the first problem, so the wrong answer must leave
  // both the count and its display at 1.
  g.game.drawBoard(1);
  g.drill.problemNumber = 2;
  g.problems.pictureProblem();
  EXPECT_EQ(g.drill.rightCount, 1);
  EXPECT_EQ(g.screen().textRow(4).substr(33, 4), "   1") << "left as it was";
  EXPECT_EQ(g.rig.host.music.back(), kWrongTune);
  EXPECT_EQ(g.screen().textRow(10).substr(29, 10), "9 - 4 = 5 ");
}

TEST(DigitsProblems, PraiseInWordsAfterEveryThirdRightAnswerAndScoreEachOne) {
  GameRig g(4);
  // Right, right, wrong, right, right, right, right.
  const std::vector<std::string> answers = {"5", "5", "1", "5", "5", "5", "5"};
  std::vector<std::string> texts;
  std::vector<std::string> scores;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    g.setProblem(9, 4);
    g.rig.host.addKey(answers[i]);
    g.game.drawBoard(1);
    g.drill.problemNumber = static_cast<int>(i) + 1;
    g.problems.digitsProblem();
    std::string text = g.screen().textRow(10).substr(29, 10);
    // The words of praise vary, so a text that is neither the prompt nor the solution is recorded
    // under one name.
    if (text != "Subtract! " && text != "9 - 4 = 5 ") text = "praise";
    texts.push_back(text);
    scores.push_back(g.screen().textRow(4).substr(33, 4));
  }
  // Praise comes with the third and sixth right answers, in problems 4 and 7: the wrong answer in
  // problem 3 does not restart the count.
  EXPECT_THAT(texts, ElementsAre("Subtract! ", "Subtract! ", "9 - 4 = 5 ", "praise", "Subtract! ",
                                 "Subtract! ", "praise"));
  EXPECT_THAT(scores, ElementsAre("   1", "   2", "   2", "   3", "   4", "   5", "   6"));
  EXPECT_EQ(g.drill.rightCount, 6);
}

TEST(NewProblem, DrawsEveryFactAndChoiceWithTheMinuendTheSum) {
  GameRig g;
  g.rig.platform.random.seed(11);
  std::set<std::pair<int, int>> facts;
  std::set<int> pictures, patterns;
  for (int i = 0; i < 3000; ++i) {
    // Set beforehand so that the check below can see newProblem put it back to 0.
    g.problem.secondTry = 1;
    newProblem(g.rig.platform.random, g.rig.state, g.problem);
    const SharedState& state = g.rig.state;
    const int d = differenceOf(state), s = subtrahendOf(state), m = minuendOf(state);
    ASSERT_TRUE(d >= 1 && d <= 9 && s >= 1 && s <= 9) << d << ", " << s;
    ASSERT_EQ(m, d + s);
    ASSERT_EQ(state.problemDigits[1], std::to_string(d));
    ASSERT_EQ(state.problemDigits[2], std::to_string(s));
    ASSERT_EQ(state.problemDigits[3], std::to_string(m));
    ASSERT_EQ(g.problem.secondTry, 0);
    facts.insert({d, s});
    pictures.insert(g.problem.pictureChoice);
    patterns.insert(g.problem.patternChoice);
  }
  // Nine differences times nine subtrahends make 81 facts. An even draw of 3000 gives each about
  // 37 turns, and the fixed seed makes the outcome repeatable.
  EXPECT_EQ(facts.size(), 81U);
  EXPECT_EQ(pictures, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(patterns, (std::set<int>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace slate::test

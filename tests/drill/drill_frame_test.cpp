// SPDX-License-Identifier: GPL-3.0-or-later
// The drill frame on an in-process host: where its questions stand, the
// problem-count range, the SCORE box, the results message with its rounding
// and the score-file update, and whole drills of the tests' own problem
// through the option menu, the continue prompt and the end menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "common/drill/drill.h"
#include "common/platform/errors.h"
#include "common/platform/keys.h"
#include "common/registry/registry.h"
#include "program/trivial_drill.h"
#include "support/fake_host.h"
#include "support/scratch_folder.h"

namespace slate::test {
namespace {

using ::testing::ElementsAre;

// Keys by their key-script names: "3 1 2 enter esc space".
std::vector<std::string> keyList(const std::string& script) {
  std::vector<std::string> keys;
  std::istringstream in(script);
  for (std::string token; in >> token;) {
    // A token of one character stands for itself and a longer one is looked up as a key name. The
    // local vector does not hide the namespace keys, since a name before :: is sought only among
    // namespaces and types.
    keys.push_back(token.size() == 1 ? token : keys::fromName(token).value());
  }
  return keys;
}

// A drill with its own rig and score folder, and Ann of Room 4 as the pupil in slot 1. Her names
// are put in the shared state before copyPupil() runs, so that the drill has them for its results
// and its score record.
class DrillRig {
 public:
  explicit DrillRig(ProgramId id) : rig_(std::make_unique<Rig>(id)) {
    fillMenuDefaults(rig_->state);
    rig_->state.pupilName[1] = "Ann";
    rig_->state.pupilTag[1] = "Room 4";
    drill.copyPupil();
  }

  void keys(const std::string& script) { rig_->host.addKeys(keyList(script)); }
  // Text of row r from column c (both from 1), trailing blanks removed.
  std::string text(int row, int column = 1) const {
    std::string line = rig_->screen().textRow(row).substr(static_cast<std::size_t>(column - 1));
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased and the result is "".
    return line.erase(line.find_last_not_of(' ') + 1);
  }
  // A missing file reads as "" just like an empty one; scoreFileExists() tells the two apart.
  std::string scoreFile() const {
    std::ifstream in(folder_.file("Scores.DAT"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool scoreFileExists() const { return std::filesystem::exists(folder_.file("Scores.DAT")); }
  const ScratchFolder& folder() const { return folder_; }
  Rig& rig() { return *rig_; }
  Screen& screen() { return rig_->screen(); }

 private:
  ScratchFolder folder_;
  std::unique_ptr<Rig> rig_;

 public:
  // Declared after folder_ and rig_ because members are built in that order: the drill's
  // initialiser uses the rig's frame and the folder's path. It is also destroyed before them.
  Drill drill{rig_->frame, ScoreFile(folder_.path().string())};
};

struct MenuPlaces {
  ProgramId program;
  int menuColumn;
  int optionColumn;
};

class DrillQuestions : public testing::TestWithParam<MenuPlaces> {};

TEST_P(DrillQuestions, StandAtTheProgramsColumnsAndTakeTheirAnswers) {
  const MenuPlaces& p = GetParam();
  DrillRig d(p.program);
  d.rig().state.optionNames[3] = "Picture problems";
  // The option question passes over 0, 5 and x, which are not in 1 to 4, and takes the 3. The 1, 2
  // and enter then answer the second question with 12.
  d.keys("0 5 x 3 1 2 enter");
  d.drill.showOptionMenu();
  d.drill.askProblemCount();
  EXPECT_EQ(d.drill.option, 3);
  EXPECT_EQ(d.drill.problemCount, 12);
  EXPECT_EQ(d.text(12, p.menuColumn), "Which option do you want:");
  EXPECT_EQ(d.text(16, p.optionColumn), "3. Picture problems");
  EXPECT_EQ(d.text(14, p.optionColumn).substr(0, 3), "1. ");
  EXPECT_EQ(d.text(19, p.menuColumn), "Your choice? (1-4) 3");
  EXPECT_EQ(d.text(21, p.menuColumn), "How many problems? (3-20) 12");
  // text() with a column cuts off what stands before it, so the margin is checked separately: it
  // has to be blank up to the menu's column.
  EXPECT_EQ(d.text(12).substr(0, static_cast<std::size_t>(p.menuColumn - 1)),
            std::string(static_cast<std::size_t>(p.menuColumn - 1), ' '));
}

INSTANTIATE_TEST_SUITE_P(Programs, DrillQuestions,
                         testing::Values(MenuPlaces{ProgramId::Borrower, 2, 5},
                                         MenuPlaces{ProgramId::Quizzer, 6, 9}));

// Every refused entry rings the bell once, and the final text shows that the new entry replaced
// the old one on the same row. Option 1 allows 1 to 5 problems; options 2 to 4 are tried with a
// range of 3 to 20.
TEST(ProblemCount, IsAskedAgainInPlaceWithTheBellUntilItIsInRange) {
  struct Case {
    int option;
    const char* keys;
    int count;
    int bells;
    const char* shown;  // row 21 from column 6 at the end
  };
  // In the second option 2 case, 2 is too low and 21 too high, which makes two bells before the 3.
  // In the last case no enter follows "a b c" or "1 2 3": the third key ends an entry by itself.
  // Both are refused, and 7 is taken.
  const Case cases[] = {
      {1, "0 enter 6 enter 1 enter", 1, 2, "How many problems? (1-5) 1"},
      {1, "5 enter", 5, 0, "How many problems? (1-5) 5"},
      {2, "2 enter 2 1 enter 3 enter", 3, 2, "How many problems? (3-20) 3"},
      {4, "2 0 enter", 20, 0, "How many problems? (3-20) 20"},
      {3, "a b c 1 2 3 7 enter", 7, 2, "How many problems? (3-20) 7"},  // nothing, then 123
  };
  for (const Case& c : cases) {
    DrillRig d(ProgramId::Quizzer);
    d.drill.option = c.option;
    d.keys(c.keys);
    d.drill.askProblemCount();
    EXPECT_EQ(d.drill.problemCount, c.count) << c.keys;
    EXPECT_EQ(d.rig().host.bells, c.bells) << c.keys;
    EXPECT_EQ(d.text(21, 6), c.shown) << c.keys;
    // Keys left over would mean that an entry was accepted too early, even if the count happened
    // to be right.
    EXPECT_EQ(d.rig().host.keysLeft(), 0u) << c.keys;
  }
}

// Inside the outline: white letters of "SCORE", magenta everywhere else
// (the holes of O and R too), and the black window below the letters.
void expectScoreBox(const Screen& screen) {
  for (int x = 256; x <= 313; ++x) {
    EXPECT_EQ(screen.pixel(x, 6), 3);
    EXPECT_EQ(screen.pixel(x, 38), 3);
  }
  for (int y = 7; y <= 37; ++y) {
    for (int x = 257; x <= 312; ++x) {
      // The window is skipped because it may hold a number by now; tests that expect it empty
      // count its lit pixels themselves. Text row 2 covers y 8 to 15, and columns 34 to 38 cover x
      // 264 to 303, which gives the letters' area.
      const bool window = x >= 261 && x <= 308 && y >= 17 && y <= 33;
      const bool letters = x >= 264 && x <= 303 && y >= 8 && y <= 15;
      const int colour = screen.pixel(x, y);
      if (window) continue;
      if (letters && colour == 3) continue;
      ASSERT_EQ(colour, 2) << x << "," << y;
    }
  }
  // The loop accepts white anywhere in the letters' area, so filled holes would pass it. These two
  // pixels make sure that the magenta reached inside the letters.
  EXPECT_EQ(screen.pixel(283, 11), 2);  // inside the O
  EXPECT_EQ(screen.pixel(291, 10), 2);  // inside the R
}

// Counts the pixels of any colour but 0 in a box whose corners both belong to it.
int litPixels(const Screen& screen, int x1, int y1, int x2, int y2) {
  int lit = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) lit += screen.pixel(x, y) != 0;
  }
  return lit;
}

TEST(ScoreBox, QuizzerLeavesTheWindowEmptyUntilTheFirstRightAnswer) {
  DrillRig d(ProgramId::Quizzer);
  d.drill.drawScoreBox();
  expectScoreBox(d.screen());
  // The 33 blanks put the word at column 34. The numbers below it take columns 34 to 37 and are
  // set to the right, so 7 and 12 end in the same column.
  EXPECT_EQ(d.text(2), std::string(33, ' ') + "SCORE");
  EXPECT_EQ(litPixels(d.screen(), 261, 17, 308, 33), 0);
  d.drill.rightCount = 7;
  d.drill.showScore();
  EXPECT_EQ(d.text(4), std::string(33, ' ') + "   7");
  d.drill.rightCount = 12;
  d.drill.showScore();
  EXPECT_EQ(d.text(4), std::string(33, ' ') + "  12");
  // Checked again because writing a score must leave the outline and the magenta around the window
  // untouched.
  expectScoreBox(d.screen());
}

TEST(ScoreBox, BorrowerShowsTheScoreInItAtOnce) {
  DrillRig d(ProgramId::Borrower);
  d.drill.drawScoreBox();
  expectScoreBox(d.screen());
  EXPECT_EQ(d.text(4), std::string(33, ' ') + "   0");
}

// The score row 4, columns 34 to 37.
std::string scoreShown(DrillRig& d) {
  // Unlike text(), this keeps trailing blanks, so an empty score compares as four spaces.
  return d.screen().textRow(4).substr(33, 4);
}

// The praise is shown before the score and the tune: what the pupil has
// seen and heard at that moment is kept.
TEST(RightAnswer, IsCountedAndScoredInOptionsThreeAndFourAndPraisedInEvery) {
  struct Case {
    int option;
    int rightCount;
    const char* score;
  };
  for (const Case& c :
       {Case{1, 0, "    "}, Case{2, 0, "    "}, Case{3, 1, "   1"}, Case{4, 1, "   1"}}) {
    SCOPED_TRACE("option " + std::to_string(c.option));
    DrillRig d(ProgramId::Quizzer);
    for (int k = 1; k <= 4; ++k) d.rig().state.praiseWords[k] = "Word " + std::to_string(k);
    d.drill.option = c.option;
    std::string word, scoreAtPraise;
    std::size_t tunesAtPraise = 0;
    // The callback runs in the middle of rewardRightAnswer. Score and music are copied there,
    // because once the call returns both have changed and their order could no longer be told.
    d.drill.rewardRightAnswer([&](const std::string& praiseWord) {
      word = praiseWord;
      scoreAtPraise = scoreShown(d);
      tunesAtPraise = d.rig().host.music.size();
    });
    EXPECT_THAT(word, testing::MatchesRegex("Word [1-4]"));
    EXPECT_EQ(scoreAtPraise, "    ");
    EXPECT_EQ(tunesAtPraise, 0u);
    EXPECT_EQ(d.drill.rightCount, c.rightCount);
    EXPECT_EQ(scoreShown(d), c.score);
    // The tune is expected in all four options, though options 1 and 2 leave the count at 0 and
    // the score blank.
    EXPECT_THAT(d.rig().host.music, ElementsAre(std::string(kRightAnswerTune)));
  }
}

TEST(RightAnswer, DrawsEachOfTheFourPraiseWords) {
  DrillRig d(ProgramId::Borrower);
  // Slot 0 gets a word too, so a draw that reached below 1 would add "Word 0" to the set and fail
  // the test.
  for (int k = 0; k <= 4; ++k) d.rig().state.praiseWords[k] = "Word " + std::to_string(k);
  d.drill.option = 3;
  std::set<std::string> words;
  // With four equally likely words, the chance that a given one is missing after 200 draws is 0.75
  // to the power 200, about 1 in 10^25.
  for (int i = 0; i < 200; ++i) {
    d.drill.rewardRightAnswer([&](const std::string& praiseWord) { words.insert(praiseWord); });
  }
  EXPECT_EQ(words, (std::set<std::string>{"Word 1", "Word 2", "Word 3", "Word 4"}));
}

struct ResultsCase {
  ProgramId program;
  int option;
  int tries;
  int right;
  int percent;
  std::vector<std::string> rows;  // rows 10 and on from the margin; none: nothing shown
  std::string counts;             // the record's counts afterwards; "": no file
};

class Results : public testing::TestWithParam<ResultsCase> {};

// The screen starts all white so that clearing can be seen: y 63, the last line of row 8, must
// stay white, and row 9, y 64 to 71, must be black. Options 1 and 2 have no rows, and for them the
// area is checked down to the bottom and no score file may appear.
TEST_P(Results, ShowTheRoundedPercentageAndStoreTheCountsInTheProgramsSlot) {
  const ResultsCase& c = GetParam();
  DrillRig d(c.program);
  d.screen().fillBox(0, 0, 319, 199, 3);
  d.drill.option = c.option;
  d.drill.tries = c.tries;
  d.drill.rightCount = c.right;
  d.drill.showResults();
  d.drill.storeScores();
  const int margin = c.program == ProgramId::Borrower ? 5 : 4;
  EXPECT_EQ(d.screen().pixel(0, 63), 3);
  EXPECT_EQ(litPixels(d.screen(), 0, 64, 319, 71), 0);
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    EXPECT_EQ(d.text(10 + static_cast<int>(i)),
              std::string(static_cast<std::size_t>(margin - 1), ' ') + c.rows[i]);
  }
  if (c.rows.empty()) {
    EXPECT_EQ(litPixels(d.screen(), 0, 64, 319, 199), 0);
    EXPECT_FALSE(d.scoreFileExists());
    EXPECT_EQ(d.drill.messageRow(), 10);
    return;
  }
  EXPECT_EQ(d.drill.percentRight, c.percent);
  // The next message leaves one blank row after the results: two result rows end at row 11, so it
  // goes to row 13.
  EXPECT_EQ(d.drill.messageRow(), 10 + static_cast<int>(c.rows.size()) - 1 + 2);
  // The tag fills 15 bytes and the name 7. With 32 digits of counts that makes the record's 54
  // bytes.
  EXPECT_EQ(d.scoreFile(), "Room 4         Ann    " + c.counts);
}

// Padding for the unused counts. After 16 digits have been written, k24.substr(8) supplies the
// other 16 of the 32.
const std::string k24(24, '0');

INSTANTIATE_TEST_SUITE_P(
    Drill, Results,
    testing::Values(ResultsCase{ProgramId::Quizzer,
                                3,
                                5,
                                4,
                                80,
                                {"You got 4 right in 5 tries, Ann.", "That's 80%."},
                                "0504" + std::string(28, '0')},
                    ResultsCase{ProgramId::Quizzer,
                                4,
                                3,
                                2,
                                67,
                                {"You got 2 right in 3 tries, Ann.", "That's 67%."},
                                "00000302" + k24},
                    ResultsCase{ProgramId::Quizzer,
                                3,
                                8,
                                1,
                                13,
                                {"You got 1 right in 8 tries, Ann.", "That's 13%."},
                                "0801" + std::string(28, '0')},
                    ResultsCase{ProgramId::Quizzer,
                                4,
                                20,
                                0,
                                0,
                                {"You got 0 right in 20 tries, Ann.", " That's 0%."},
                                "00002000" + k24},
                    ResultsCase{ProgramId::Borrower,
                                3,
                                1,
                                1,
                                100,
                                {"You got 1 right in 1 problem,", "Ann.  That's 100%."},
                                "00000000"
                                "0101"
                                "0000" +
                                    k24.substr(8)},
                    ResultsCase{ProgramId::Borrower,
                                4,
                                2,
                                1,
                                50,
                                {"You got 1 right in 2 problems,", "Ann.  That's 50%."},
                                "00000000"
                                "0000"
                                "0201" +
                                    k24.substr(8)},
                    ResultsCase{ProgramId::Quizzer, 2, 0, 0, 0, {}, ""},
                    ResultsCase{ProgramId::Quizzer, 1, 0, 0, 0, {}, ""},
                    ResultsCase{ProgramId::Borrower, 2, 0, 0, 0, {}, ""},
                    ResultsCase{ProgramId::Borrower, 1, 0, 0, 0, {}, ""}));

// A whole drill of the tests' own, on QUIZZER's profile unless said.
class WholeDrill : public testing::Test {
 protected:
  // Runs the frame until it leaves; returns how.
  std::string run(DrillRig& d, TrivialDrill& program) {
    // The frame leaves by throwing, so each way out becomes a word that a test can compare. "keys
    // ended" means that the script ran out while the drill still wanted a key, which usually
    // points to a wrong script; "returned" means that nothing was thrown.
    try {
      runDrill(d.drill, program);
    } catch (const ChainRequest& chain) {
      return "chain " + std::string(programEntry(chain.program).name);
    } catch (const EndRequest& end) {
      return "end " + std::to_string(end.status);
    } catch (const KeyScriptEnded&) {
      return "keys ended";
    } catch (const PlatformError& error) {
      return std::string("error ") + error.what();
    }
    return "returned";
  }
};

TEST_F(WholeDrill, ARestartKeepsThePupilAndStartsTheCountsAgain) {
  DrillRig d(ProgramId::Quizzer);
  TrivialDrill program;
  // Option 3, three problems (right, wrong, right), then again in option 4:
  // three right answers and no continue prompt; then the end.
  d.keys("3 3 enter 1 space 2 space 1 space 1   4 3 enter 1 1 1 4");
  EXPECT_EQ(run(d, program), "end 0");
  EXPECT_EQ(program.starts, 2);
  EXPECT_EQ(program.restarts, 1);
  EXPECT_EQ(program.problemsRun, 6);
  // The second drill is stored beside the first and does not replace it: "0302" is option 3 with 2
  // right of 3, and "0303" is option 4 with all 3 right.
  EXPECT_EQ(d.scoreFile(), "Room 4         Ann    " + std::string("03020303") + k24);
  EXPECT_EQ(d.text(10, 4), "You got 3 right in 3 tries, Ann.");
  EXPECT_EQ(d.rig().host.keysLeft(), 0u);
  // The counts are back at 0 after the last drill, although its results are still on the screen.
  EXPECT_EQ(d.drill.tries, 0);
  EXPECT_EQ(d.drill.rightCount, 0);
}

TEST_F(WholeDrill, TheContinuePromptPlaysTheRightAnswerTuneOnlyInOptionOne) {
  DrillRig d(ProgramId::Quizzer);
  TrivialDrill program;
  // Option 1 asks for no answers, so its two problems need just a space each, and the x at the
  // prompt is passed over. After "Do it again", option 2 gets three wrong answers. The first two
  // tunes therefore come from the prompt and the other three from the answers.
  d.keys("1 2 enter x space space  1   2 3 enter 2 space 2 space 2 esc  4");
  EXPECT_EQ(run(d, program), "end 0");
  EXPECT_THAT(d.rig().host.music,
              ElementsAre("mb L30 n35n40n45n40n45", "mb L30 n35n40n45n40n45", "mb L15 n45n15n15",
                          "mb L15 n45n15n15", "mb L15 n45n15n15"));
  EXPECT_FALSE(d.scoreFileExists());
}

TEST_F(WholeDrill, BorrowerPromptsAfterOptionFoursProblemsSoEscEndsThemToo) {
  DrillRig d(ProgramId::Borrower);
  TrivialDrill program;
  // Ten problems are asked for, but esc at the second prompt ends them. The results and the record
  // count the 2 problems worked, not the 10.
  d.keys("4 1 0 enter 1 space 2 esc 4");
  EXPECT_EQ(run(d, program), "end 0");
  EXPECT_EQ(program.problemsRun, 2);
  EXPECT_EQ(d.text(10, 5), "You got 1 right in 2 problems,");
  EXPECT_EQ(d.scoreFile(),
            "Room 4         Ann    00000000"
            "0000"
            "0201" +
                k24.substr(8));
}

TEST_F(WholeDrill, QuizzerRunsAllOfOptionFourWithoutAPrompt) {
  DrillRig d(ProgramId::Quizzer);
  TrivialDrill program;
  // With no prompt between problems, the esc arrives while the second answer is awaited. The three
  // answers are then 1, 2 and 1, and the 4 is left for the end menu.
  d.keys("4 3 enter 1 esc 2 1 4");  // esc is no answer and no way out here
  EXPECT_EQ(run(d, program), "end 0");
  EXPECT_EQ(program.problemsRun, 3);
  EXPECT_EQ(d.text(10, 4), "You got 2 right in 3 tries, Ann.");
}

TEST_F(WholeDrill, TheEndMenuListsItsChoicesBelowTheResults) {
  DrillRig d(ProgramId::Quizzer);
  TrivialDrill program;
  // The end menu passes over the 7 and takes the 2, which chains to the menu program instead of
  // ending.
  d.keys("3 3 enter 1 space 1 space 1 space 7 2");
  EXPECT_EQ(run(d, program), "chain menu1");
  const std::vector<std::string> expected = {"You got 3 right in 3 tries, Ann.",
                                             "That's 100%.",
                                             "",
                                             "What do you want to do?",
                                             "",
                                             "   1. Do it again",
                                             "   2. Back to the menu",
                                             "   3. Next pupil (sign off)",
                                             "   4. Stop",
                                             "",
                                             "Your choice? (1-4) 2",
                                             "",
                                             "Loading Menu..."};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int row = 10 + static_cast<int>(i);
    // Rows 10 and 11 are results and start at QUIZZER's margin, column 4; the menu below starts at
    // column 5. The three blanks before the choices are therefore an indent from column 5.
    EXPECT_EQ(d.text(row, row == 10 || row == 11 ? 4 : 5), expected[i]) << "row " << row;
  }
  EXPECT_EQ(d.screen().cursorRow(), 1);
  EXPECT_EQ(d.screen().cursorColumn(), 1);
  EXPECT_EQ(d.rig().state.pupilName[1], "Ann");
}

TEST_F(WholeDrill, AScoreFileThatCannotBeOpenedEndsTheDrillWithTheResultsShown) {
  DrillRig d(ProgramId::Quizzer);
  TrivialDrill program;
  // A folder with the score file's name makes opening fail whatever rights the user running the
  // tests has, which taking away write permission would not do for root.
  std::filesystem::create_directory(d.folder().path() / "Scores.DAT");
  d.keys("3 3 enter 1 space 2 space 1 space");
  EXPECT_EQ(run(d, program),
            "error cannot open score file " + d.folder().file("Scores.DAT") + ": Is a directory");
  // The results must already be on the screen when storing fails, so the pupil still sees them.
  // The notice follows at row 13, after one blank row, and no end menu is reached.
  EXPECT_EQ(d.text(10, 4), "You got 2 right in 3 tries, Ann.");
  EXPECT_EQ(d.text(13, 4), "Your score was not saved:");
  EXPECT_EQ(d.text(14, 4), "Is a directory");
}

}  // namespace
}  // namespace slate::test

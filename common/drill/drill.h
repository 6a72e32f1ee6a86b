// SPDX-License-Identifier: GPL-3.0-or-later
// The frame BORROWER and QUIZZER run their problems in: the option menu, the
// problem count, the SCORE box and the score, the praise word, the two tunes,
// the continue prompt, the results with the score-file update, and the end
// menu.
//
// A program plugs in by implementing DrillProgram and calling runDrill:
//
//   class QuizzerDrill : public DrillProgram { ... };
//   void runQuizzer(Platform& platform) {
//     ProgramFrame frame(platform, ProgramId::Quizzer);
//     Drill drill(frame);
//     QuizzerDrill program(frame, ...);
//     runDrill(drill, program);  // never returns: menu1, an end, or an error
//   }
//
// runDrill: startUp → showStartScreen → showOptionMenu → askProblemCount →
// prepareDrillScreen → for each problem: (tries = problemNumber in the scored
// options) runProblem, the continue prompt where the profile has one, clearing
// from pixel row 64 down, until problemCount or Esc at the prompt →
// showResults → storeHistory → storeScores → sendToClassFolder → endMenu. The end menu's first
// choice comes back to runDrill with restartFlag Restart, which starts again
// at startUp; its other choices chain to menu1 or end the program from inside
// endMenu.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/drill/score_file.h"
#include "common/history/history_file.h"
#include "common/profile/program_facts.h"
#include "common/profile/tunes.h"
#include "common/program_frame/start_up.h"
#include "common/screen_frame/screen_frame.h"

namespace slate {

struct ProgramFrame;
struct ProgramProfile;

class Drill {
 public:
  // The score file is the one in the folder the platform's score-folder
  // setting names, or in the current directory.
  explicit Drill(ProgramFrame& frame);
  Drill(ProgramFrame& frame, ScoreFile scores);

  int option = 0;         // 1..4; 0 before the option menu
  int problemCount = 0;   // 1..5 in option 1, 3..20 otherwise
  int problemNumber = 0;  // the current problem, from 1
  int tries = 0;          // problems attempted in a scored option; set by runDrill alone
  int rightCount = 0;     // right answers in a scored option
  int percentRight = 0;
  // Restart while the program restarts itself from the end menu.
  StartKind restartFlag = StartKind::First;

  // The pupil as the messages and the score file know them, copied out of
  // the shared state block by the start-up's CopyPupil step. The block's
  // record number is not copied: the score-file passes find the record
  // themselves.
  std::string pupilName;
  std::string pupilTag;
  void copyPupil();

  // The profile's start-up steps for this start (restartFlag), with the
  // program's hooks; the CopyPupil step is copyPupil, so where the profile
  // puts it (before or after StopOnRestart) decides whether a restart copies
  // the pupil again.
  void startUp(StartUpHooks hooks = {});

  // The problems of the current run as the history keeps them, one for each
  // problem run (runDrill adds it before runProblem): the program notes its
  // two numbers once it has made it, and each answer the pupil gives.
  std::vector<HistoryProblem> problems;
  void noteProblem(int minuend, int subtrahend);
  // digits: the answer as the pupil wrote it; judged right when it is the
  // difference.
  void noteAnswer(std::string digits);

  // The current option counts tries and right answers.
  bool scored() const { return facts_.scored(option) != nullptr; }

  ProgramFrame& frame() { return frame_; }
  const ProgramProfile& profile() const;
  const ProgramFacts& facts() const { return facts_; }
  // The row the results message and the end menu print on.
  int messageRow() const { return messageRow_; }

  void showOptionMenu();   // sets option
  void askProblemCount();  // sets problemCount; the bell and the question again when out of range
  // The box with "SCORE" and its magenta letter areas and the black window;
  // BORROWER also shows the score in it at once, QUIZZER leaves it empty
  // until the first right answer.
  void drawScoreBox();
  void showScore();  // rightCount, "####", at row 4, column 34
  void playRightAnswerTune();
  void playWrongAnswerTune();
  // A right answer: counted and shown in the SCORE box in the scored
  // options, one of the four praise words drawn at random and shown the
  // program's way, then the right-answer tune.
  void rewardRightAnswer(const std::function<void(const std::string& praiseWord)>& showPraise);
  // The continue prompt: the picture, the right-answer tune in option 1, Space
  // or Esc into the keyboard's lastKey.
  void waitToContinue();
  // Whether the prompt follows a problem of the current option.
  bool continuesAfterProblem() const;
  // Clears and prints the results message in the scored options; the others
  // show nothing.
  void showResults();
  // The run's entry into the history beside the score file, in every option:
  // when it ended, the pupil, the option, the counts of a scored option and
  // the problems. A history that cannot be written is said in the strip, and
  // the drill goes on.
  void storeHistory();
  // The run's counts into the score file where results were shown, in the
  // program's slot and the option's kind. When the file cannot be updated
  // the reason goes under the results and the ScoreFileError goes on to end
  // the program; the host's report of the failure waits until it is seen.
  void storeScores();
  // A class folder on a server: the drill the history step queued is sent,
  // with any that waited, and the strip says whether the class folder has
  // it. Nothing for a plain folder.
  void sendToClassFolder();
  // Returns only for the first choice (start again): the screen cleared from
  // pixel row 64 down and restartFlag Restart. The other choices chain to menu1
  // (the second, the third after emptying pupilName in the block) or end the
  // program (the fourth).
  void endMenu();

 private:
  bool resultsShown() const;

  ProgramFrame& frame_;
  const ProgramFacts& facts_;
  ScoreFile scores_;
  HistoryFile history_;
  int messageRow_ = 0;
  bool queuedForClassFolder_ = false;
};

// What a program brings to the drill.
class DrillProgram {
 public:
  virtual ~DrillProgram() = default;
  // The start-up sequence, through drill.startUp; drill.restartFlag is
  // Restart on a restart from the end menu, so the one-time work can be
  // skipped.
  virtual void startUp(Drill& drill) = 0;
  // The start screen and anything asked before the option menu (BORROWER's
  // digit count).
  virtual void showStartScreen(Drill& drill) = 0;
  // The drill screen once option and problemCount are known (the SCORE box
  // in the scored options through drill.drawScoreBox()).
  virtual void prepareDrillScreen(Drill& drill) = 0;
  // Problem drill.problemNumber of drill.option, from making it to judging the
  // answer; a right answer goes through drill.rewardRightAnswer, a wrong one
  // plays drill.playWrongAnswerTune.
  virtual void runProblem(Drill& drill) = 0;
};

// The whole frame around the program's problems; never returns.
[[noreturn]] void runDrill(Drill& drill, DrillProgram& program);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/drill/drill.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "common/platform/errors.h"
#include "common/platform/number_format.h"
#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"
#include "common/text/code_page.h"
#include "common/text/word_wrap.h"

namespace slate {

namespace {

constexpr int kMenuRow = 12;
constexpr int kFirstOptionRow = 13;  // option i on row 13 + i
constexpr int kChoiceRow = 19;
constexpr int kCountRow = 21;
constexpr std::string_view kChoicePrompt = "Your choice? (1-4) ";

// The SCORE box in the top right corner; the letters of "SCORE" split its
// inside into the areas these three fills start from.
constexpr int kScoreBoxLeft_px = 256;
constexpr int kScoreBoxTop_px = 6;
constexpr int kScoreBoxRight_px = 313;
constexpr int kScoreBoxBottom_px = 38;
constexpr int kScoreFillPoints[][2] = {{291, 10}, {283, 11}, {300, 20}};
constexpr int kScoreWindowLeft_px = 261;
constexpr int kScoreWindowTop_px = 17;
constexpr int kScoreWindowRight_px = 308;
constexpr int kScoreWindowBottom_px = 33;
constexpr int kScoreLabelRow = 2;
constexpr int kScoreRow = 4;
constexpr int kScoreColumn = 34;
constexpr std::string_view kScoreFormat = "####";

constexpr int kResultsRow = 10;
constexpr int kResultsWidth = 34;
constexpr int kEndMenuColumn = 5;
constexpr int kEndChoiceColumn = 8;
// Clearing from text row 9 reaches pixel row 64 in both drill programs.
constexpr int kDrillClearRow = 9;
constexpr int kPraiseWordCount = 4;

// Each program's counts in a slot of its own, each scored option's in a kind
// of its own, and all of them where the score file keeps counts.
constexpr bool factsNameGroupsOfTheirOwn() {
  for (std::size_t p = 0; p < kProgramFacts.size(); ++p) {
    const ProgramFacts& facts = kProgramFacts[p];
    if (facts.slot < kFirstSlot || facts.slot > kLastSlot) return false;
    for (std::size_t q = 0; q < p; ++q) {
      if (kProgramFacts[q].slot == facts.slot) return false;
    }
    for (std::size_t o = 0; o < kScoredOptionCount; ++o) {
      const int kind = facts.scoredOptions[o].kind;
      if (kind < kFirstKind || kind > kLastKind) return false;
      for (std::size_t e = 0; e < o; ++e) {
        if (facts.scoredOptions[e].kind == kind) return false;
      }
    }
  }
  return true;
}
static_assert(factsNameGroupsOfTheirOwn(), "two drills would overwrite each other's counts");

}  // namespace

namespace {

ScoreFile platformScoreFile(const Platform& platform) {
  if (std::string problem = platform.scoresFolderProblem(); !problem.empty()) {
    return ScoreFile::refused(std::move(problem));
  }
  return ScoreFile::fromSetting(platform.scoresFolder());
}

}  // namespace

Drill::Drill(ProgramFrame& frame) : Drill(frame, platformScoreFile(frame.platform)) {}

Drill::Drill(ProgramFrame& frame, ScoreFile scores)
    : frame_(frame),
      facts_(programFacts(frame.profile.id)),
      scores_(std::move(scores)),
      history_(scores_.folder()) {
  // Said at the start, so a class does not do a whole drill before learning
  // that nothing is kept; the unscored options run as always.
  if (!scores_.problem().empty()) {
    frame_.platform.notice("Scores cannot be saved: " + scores_.problem());
  }
  scores_.onLongWait = [this](const std::string& text) { frame_.platform.notice(text); };
  history_.onLongWait = scores_.onLongWait;
}

const ProgramProfile& Drill::profile() const {
  return frame_.profile;
}

void Drill::copyPupil() {
  const SharedState& state = frame_.platform.state;
  pupilName = state.pupilName[1];
  pupilTag = state.pupilTag[1];
}

void Drill::startUp(StartUpHooks hooks) {
  hooks.copyPupil = [this] { copyPupil(); };
  runStartUp(frame_, restartFlag, hooks);
}

void Drill::showOptionMenu() {
  Screen& screen = frame_.platform.screen;
  const SharedState& state = frame_.platform.state;
  const auto& places = profile().drill;
  screen.locate(kMenuRow, places.menuColumn);
  screen.printLine("Which option do you want:");
  for (int i = 1; i <= 4; ++i) {
    screen.locate(kFirstOptionRow + i, places.optionColumn);
    screen.printLine(state.optionLabels[i] + ". " + state.optionNames[i]);
  }
  screen.locate(kChoiceRow, places.menuColumn);
  screen.print(kChoicePrompt);
  frame_.keys.keyLow = "1";
  frame_.keys.keyHigh = "4";
  option = frame_.keys.readOptionChoice();
  screen.printLine(frame_.keys.lastKey);
}

void Drill::askProblemCount() {
  Screen& screen = frame_.platform.screen;
  KeyInput& keys = frame_.keys;
  const int low = option == 1 ? 1 : 3;
  const int high = option == 1 ? 5 : 20;
  for (;;) {
    screen.locate(kCountRow, profile().drill.menuColumn);
    screen.print("How many problems? (" + std::to_string(low) + "-" + std::to_string(high) + ") ");
    // The entry field starts where the prompt ended, so it moves with the length of the range,
    // "(1-5)" or "(3-20)".
    frame_.layout.saveCursor();
    keys.entryRow = frame_.layout.savedRow;
    keys.entryColumn = frame_.layout.savedColumn;
    keys.readNumberEntry();
    // At most three digits, so the value always fits.
    problemCount = keys.entryText.empty() ? 0 : std::stoi(keys.entryText);
    // An empty entry counts as 0, below both lower limits, so it is asked again. An entry of 7 is
    // refused in option 1 and accepted in the others.
    if (problemCount >= low && problemCount <= high) return;
    screen.print("\a");
  }
}

void Drill::drawScoreBox() {
  Screen& screen = frame_.platform.screen;
  screen.box(kScoreBoxLeft_px, kScoreBoxTop_px, kScoreBoxRight_px, kScoreBoxBottom_px, 3);
  screen.locate(kScoreLabelRow, kScoreColumn);
  screen.print("SCORE");
  // The outline and the letters must be drawn by now, as they bound these fills. The score window
  // is blanked afterwards, so that no fill colour is left behind the number.
  for (const auto& point : kScoreFillPoints) screen.fill(point[0], point[1], 2, 3);
  screen.fillBox(kScoreWindowLeft_px, kScoreWindowTop_px, kScoreWindowRight_px,
                 kScoreWindowBottom_px, 0);
  if (profile().drill.scoreShownWithBox) showScore();
}

void Drill::showScore() {
  Screen& screen = frame_.platform.screen;
  screen.locate(kScoreRow, kScoreColumn);
  screen.printFormatted(kScoreFormat, rightCount);
}

void Drill::playRightAnswerTune() {
  frame_.platform.sound.playMusic(kRightAnswerTune);
}

void Drill::playWrongAnswerTune() {
  frame_.platform.sound.playMusic(kWrongAnswerTune);
}

void Drill::rewardRightAnswer(
    const std::function<void(const std::string& praiseWord)>& showPraise) {
  Platform& platform = frame_.platform;
  if (scored()) ++rightCount;
  // The words are numbered from 1. A draw of 0.6 gives 2.4, floored to 2, so word 3; the draw has
  // to stay below 1 or k would reach 5.
  const int k = static_cast<int>(std::floor(platform.random.next() * kPraiseWordCount)) + 1;
  showPraise(platform.state.praiseWords[static_cast<std::size_t>(k)]);
  if (scored()) showScore();
  playRightAnswerTune();
}

void Drill::waitToContinue() {
  frame_.screenFrame.waitToContinue(option);
}

void Drill::noteProblem(int minuend, int subtrahend) {
  if (problems.empty()) problems.emplace_back();
  problems.back().minuend = minuend;
  problems.back().subtrahend = subtrahend;
}

void Drill::noteAnswer(std::string digits) {
  if (problems.empty()) problems.emplace_back();
  HistoryProblem& problem = problems.back();
  problem.right = digits == std::to_string(problem.minuend - problem.subtrahend);
  problem.answers.push_back(std::move(digits));
}

bool Drill::continuesAfterProblem() const {
  // Options 1 to 3 always prompt; only option 4 depends on the profile.
  return option < 4 || profile().drill.continueAfterEveryProblem;
}

bool Drill::resultsShown() const {
  return profile().drill.resultsByOption ? scored() : tries != 0;
}

void Drill::showResults() {
  Layout& layout = frame_.layout;
  const auto& details = profile().drill;
  layout.clearRow = details.resultsClearRow;
  layout.clearBelowRow();
  // Set before the early return, so the end menu has a row to start on even when no results are
  // printed.
  messageRow_ = kResultsRow;
  // The qualifier is needed because the member of the same name hides the function. For 7 right of
  // 9, 77.8 plus 0.5 is floored to 78.
  if (tries != 0) percentRight = slate::percentRight(tries, rightCount);
  if (!resultsShown()) return;

  layout.messageText = "You got" + numberText(rightCount) + " right in" + numberText(tries) +
                       std::string(tries > 1 ? details.triesWordsPlural : details.triesWords) +
                       pupilName + ".  That's" + numberText(percentRight) + "%.";
  layout.printRow = kResultsRow;
  layout.leftMargin = profile().leftMargin;
  layout.lineWidth = kResultsWidth;
  layout.singleSpacing = 1;
  layout.printWrapped();
  // Taken from printRow after printing, so that what follows stands below the message however many
  // lines it wrapped to.
  messageRow_ = layout.printRow + 2;
}

void Drill::storeHistory() {
  Platform& platform = frame_.platform;
  const std::string notSaved = "The drill was not added to the history: ";
  if (!scores_.problem().empty()) {
    platform.notice(notSaved + scores_.problem());
    return;
  }
  HistoryEntry entry;
  entry.ended = platform.clock.localTime();
  // The history is UTF-8; the programs keep names in the code page.
  entry.className = codePageToUtf8(pupilTag);
  entry.name = codePageToUtf8(pupilName);
  entry.program = frame_.profile.id;
  entry.option = option;
  if (scored()) {
    entry.right = rightCount;
    entry.tried = tries;
  }
  entry.problems = problems;
  // A class folder on a server gets the drill from its queue, which holds it
  // before anything else is written, so that nothing is lost on the way.
  if (ClassFolderLink* link = platform.classFolder()) {
    try {
      link->queueDrill(historyLine(entry));
      queuedForClassFolder_ = true;
    } catch (const PlatformError& error) {
      platform.notice("The drill cannot be sent to the class folder: " + std::string(error.what()));
    }
  }
  try {
    history_.append(entry);
  } catch (const HistoryFileError& error) {
    platform.notice(notSaved + error.what());
  }
}

void Drill::sendToClassFolder() {
  ClassFolderLink* link = frame_.platform.classFolder();
  if (link == nullptr || !std::exchange(queuedForClassFolder_, false)) return;
  frame_.platform.notice(classFolderNotice(link->sendAndRefresh()));
}

void Drill::storeScores() {
  const ScoredOption* scoredOption = facts_.scored(option);
  if (!resultsShown() || scoredOption == nullptr) return;
  SharedState& state = frame_.platform.state;
  const int slot = facts_.slot;
  const int kind = scoredOption->kind;
  try {
    scores_.readScores(state, pupilTag, pupilName);
    state.resultsTable[kItemTried][kind][slot] = static_cast<std::int16_t>(tries);
    state.resultsTable[kItemRight][kind][slot] = static_cast<std::int16_t>(rightCount);
    scores_.writeScores(state, pupilTag, pupilName, {slot, kind});
  } catch (const ScoreFileError& error) {
    // The reason stands under the results while the failure is reported,
    // so a window does not lose the results with it; whole, over as many
    // lines as it takes.
    Screen& screen = frame_.platform.screen;
    screen.locate(messageRow_, profile().leftMargin);
    screen.print("Your score was not saved:");
    int row = messageRow_ + 1;
    for (const std::string& line : wrapWords(error.reason, kResultsWidth)) {
      screen.locate(row++, profile().leftMargin);
      screen.print(line);
    }
    throw;
  }
}

void Drill::endMenu() {
  Screen& screen = frame_.platform.screen;
  KeyInput& keys = frame_.keys;
  const SharedState& state = frame_.platform.state;
  // A restart goes on with the same Drill, so counts left here would carry over into the next
  // drill.
  tries = 0;
  rightCount = 0;
  int row = messageRow_;
  screen.locate(row, kEndMenuColumn);
  screen.print("What do you want to do? ");
  row += 2;
  for (int i = 1; i <= 4; ++i) {
    screen.locate(row, kEndChoiceColumn);
    screen.print(state.optionLabels[i] + ". " + state.endChoiceNames[i]);
    ++row;
  }
  ++row;
  restartFlag = StartKind::First;
  option = 0;
  screen.locate(row, kEndMenuColumn);
  screen.print(kChoicePrompt);
  keys.keyLow = "1";
  keys.keyHigh = "4";
  const int choice = keys.readOptionChoice();
  screen.printLine(keys.lastKey);
  switch (choice) {
    case 1:
      frame_.layout.clearRow = kDrillClearRow;
      frame_.layout.clearBelowRow();
      restartFlag = StartKind::Restart;
      return;
    case 3:
      frame_.platform.state.pupilName[1].clear();
      [[fallthrough]];
    case 2:
      // Control must not come back from this call, or it would run on into the default case and
      // end the program.
      frame_.exitToMenu(row + 2);
    default:
      frame_.platform.program.end();
  }
}

void runDrill(Drill& drill, DrillProgram& program) {
  Layout& layout = drill.frame().layout;
  for (;;) {
    program.startUp(drill);
    program.showStartScreen(drill);
    drill.showOptionMenu();
    drill.askProblemCount();
    program.prepareDrillScreen(drill);
    drill.problems.clear();
    for (drill.problemNumber = 1;; ++drill.problemNumber) {
      if (drill.scored()) drill.tries = drill.problemNumber;
      drill.problems.emplace_back();
      program.runProblem(drill);
      const bool prompted = drill.continuesAfterProblem();
      if (prompted) drill.waitToContinue();
      layout.clearRow = kDrillClearRow;
      layout.clearBelowRow();
      if (drill.problemNumber >= drill.problemCount) break;
      if (prompted && drill.frame().keys.lastKeyIsEsc()) break;
    }
    drill.showResults();
    drill.storeHistory();
    drill.storeScores();
    drill.sendToClassFolder();
    drill.endMenu();
  }
}

}  // namespace slate

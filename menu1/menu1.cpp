#include "menu1/menu1.h"

#include <array>
#include <string>

#include "common/platform/platform.h"
#include "common/state/shared_state.h"
#include "menu1/screens.h"
#include "menu1/text_entry.h"

namespace slate {

namespace {

constexpr int kNameLength = 7;
constexpr int kClassLength = 15;

constexpr std::array<MenuChoice, 6> kChoices = {{
    {'1', "Column subtraction", "borrower"},
    {'2', "Subtraction facts", "quizzer"},
    {'3', "Subtraction worksheets", "gridpage"},
    {'4', "Facts worksheets", "factpage"},
    {'5', "Sign off", ""},
    {'6', "Quit", ""},
}};
constexpr char kSignOffKey = '5';
constexpr char kQuitKey = '6';

// Every start hands the programs a fresh set of the launcher's items; only
// the pupil's identity carries over.
void fillLauncherItems(SharedState& state) {
  const std::string name = state.pupilName[1];
  const std::string tag = state.pupilTag[1];
  fillMenuDefaults(state);
  state.pupilName[1] = name;
  state.pupilTag[1] = tag;
  state.pupilRecordNumber[1] = 0;
}

void signIn(Platform& platform) {
  drawSignInScreen(platform);
  SharedState& state = platform.state;
  state.pupilName[1] = readText(platform, {kNameRow, kEntryColumn, kNameLength, false});
  state.pupilTag[1] = readText(platform, {kClassRow, kEntryColumn, kClassLength, true});
}

const MenuChoice& readChoice(Platform& platform) {
  for (;;) {
    const std::string key = platform.keyboard.waitForKey();
    if (key.size() != 1) continue;
    for (const MenuChoice& choice : kChoices) {
      if (choice.key == key[0]) return choice;
    }
  }
}

}  // namespace

void runMenu1(Platform& platform) {
  SharedState& state = platform.state;
  fillLauncherItems(state);
  for (;;) {
    if (state.pupilName[1].empty()) signIn(platform);
    drawChoiceList(platform, state.pupilName[1], state.pupilTag[1], kChoices);
    const MenuChoice& choice = readChoice(platform);
    if (choice.key == kQuitKey) platform.program.end(0);
    if (choice.key == kSignOffKey) {
      state.pupilName[1].clear();
      state.pupilTag[1].clear();
      continue;
    }
    if (choice.program == "quizzer") fillQuizzerOptionNames(state);
    showListFooter(platform, "Loading...");
    platform.program.chain(choice.program);
  }
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu1/menu1.h"

#include <string>
#include <vector>

#include "common/platform/platform.h"
#include "common/profile/program_facts.h"
#include "common/registry/registry.h"
#include "common/state/shared_state.h"
#include "menu1/pupil_results.h"
#include "menu1/score_folder_check.h"
#include "menu1/screens.h"
#include "menu1/text_entry.h"

namespace slate {

namespace {

// The programs in the table's order, then the launcher's own two.
std::vector<MenuChoice> makeChoices() {
  // Each key is '1' plus the number of choices so far, so an entry skipped for its empty label
  // leaves no gap. With four labelled programs, Sign off gets '5' and Quit '6'. Keys stay digits
  // only up to nine choices.
  std::vector<MenuChoice> choices;
  for (const ProgramEntry& entry : kPrograms) {
    if (entry.menuLabel.empty()) continue;
    choices.push_back({static_cast<char>('1' + choices.size()), entry.menuLabel, &entry});
  }
  choices.push_back({static_cast<char>('1' + choices.size()), "Sign off", nullptr});
  choices.push_back({static_cast<char>('1' + choices.size()), "Quit", nullptr});
  return choices;
}

// Every start hands the programs a fresh set of the launcher's items; only
// the pupil's identity carries over.
void fillLauncherItems(SharedState& state) {
  // Copied out before the defaults are filled in, and put back after, so that the identity
  // survives the reset.
  const std::string name = state.pupilName[1];
  const std::string tag = state.pupilTag[1];
  fillMenuDefaults(state);
  state.pupilName[1] = name;
  state.pupilTag[1] = tag;
  state.pupilRecordNumber[1] = 0;
}

// A text the host gives is fitted as if typed, and shown in its field; the
// pupil types only what is not given. Each sign-in, after Sign off too, is
// the given pupil's: the platform that signed them in gets the results.
std::string givenOrTyped(Platform& platform, const std::string& given, const TextField& field) {
  if (given.empty()) return readText(platform, field);
  showText(platform, field, given);
  return given;
}

void signIn(Platform& platform) {
  SharedState& state = platform.state;
  const TextField nameField{kNameRow, kEntryColumn, kNameLength, false};
  const TextField classField{kClassRow, kEntryColumn, kClassLength, true};
  const GivenPupil given = platform.givenPupil();
  const std::string name = fittedText(given.name, nameField);
  const std::string tag = fittedText(given.tag, classField);
  if (!name.empty() && !tag.empty()) {
    state.pupilName[1] = name;
    state.pupilTag[1] = tag;
    return;
  }
  drawSignInScreen(platform);
  showScoreFolderProblem(platform, scoreFolderProblem(platform));
  state.pupilName[1] = givenOrTyped(platform, name, nameField);
  state.pupilTag[1] = givenOrTyped(platform, tag, classField);
}

// Read again each time the list is drawn: a drill may just have stored new
// results, or another pupil's program may have.
// A class folder on a server is read first, unless signing in just did.
void showPupilResults(Platform& platform, std::vector<MenuChoice>& choices, bool justSignedIn) {
  if (ClassFolderLink* link = platform.classFolder(); link != nullptr && !justSignedIn) {
    link->sendAndRefresh();
  }
  const SharedState& state = platform.state;
  bool readable = false;
  const auto counts = readPupilCounts(platform, state.pupilTag[1], state.pupilName[1], readable);
  for (MenuChoice& choice : choices) {
    const ProgramFacts* facts = choice.program ? findProgramFacts(choice.program->id) : nullptr;
    choice.results = readable && facts ? pupilResultsLine(counts, *facts) : "";
  }
}

// Returns a reference into the list itself, which the caller compares by address; returning a copy
// would break that.
const MenuChoice& readChoice(Platform& platform, const std::vector<MenuChoice>& choices) {
  for (;;) {
    const std::string key = platform.keyboard.waitForKey();
    // Keys reported as longer texts are ignored, and an empty text never reaches key[0].
    if (key.size() != 1) continue;
    for (const MenuChoice& choice : choices) {
      if (choice.key == key[0]) return choice;
    }
  }
}

}  // namespace

void runMenu1(Platform& platform) {
  SharedState& state = platform.state;
  fillLauncherItems(state);
  std::vector<MenuChoice> choices = makeChoices();
  const MenuChoice& quit = choices.back();
  const MenuChoice& signOff = choices[choices.size() - 2];
  for (;;) {
    const bool signingIn = state.pupilName[1].empty();
    if (signingIn) signIn(platform);
    showPupilResults(platform, choices, signingIn);
    drawChoiceList(platform, state.pupilName[1], state.pupilTag[1], choices);
    const MenuChoice& choice = readChoice(platform, choices);
    if (&choice == &quit) platform.program.end(0);
    if (&choice == &signOff) {
      state.pupilName[1].clear();
      state.pupilTag[1].clear();
      continue;
    }
    showListFooter(platform, "Loading...");
    platform.program.chain(choice.program->id);
  }
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's two screens: signing in, and the list of programs.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace slate {

class Platform;
struct ProgramEntry;

struct MenuChoice {
  char key;
  std::string_view label;
  const ProgramEntry* program;  // nullptr for the launcher's own choices
  std::string results = {};     // the pupil's results, on the row under it; "" for none
};

// Clears the screen and draws what both screens share: the title picture at
// the top left and a line of greeting beside it.
void drawMenuTop(Platform& platform, std::string_view greeting);
void drawSignInScreen(Platform& platform);
void drawChoiceList(Platform& platform, const std::string& pupilName, const std::string& pupilTag,
                    std::span<const MenuChoice> choices);
// The line under the list, for a message while a program is loading.
void showListFooter(Platform& platform, std::string_view text);

// Where the sign-in screen takes the two texts.
inline constexpr int kNameRow = 14;
inline constexpr int kClassRow = 19;
inline constexpr int kEntryColumn = 6;
// How long they may be, as the score file keeps them.
inline constexpr int kNameLength = 7;
inline constexpr int kClassLength = 15;

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu1/screens.h"

#include "common/platform/platform.h"
#include "common/platform/screen.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

// The title picture of every program is narrow (it sits left of the
// programs' banners), so text beside it starts at column 11.
constexpr int kBesideTitleColumn = 11;
constexpr int kListColumn = 8;
constexpr int kResultsColumn = kListColumn + 3;  // under the program's name
constexpr int kFirstListRow = 11;
constexpr int kFooterRow = 24;
constexpr int kFrameColour = 1;

void printAt(Platform& platform, int row, int column, std::string_view text) {
  platform.screen.locate(row, column);
  platform.screen.print(text);
}

}  // namespace

void drawMenuTop(Platform& platform, std::string_view greeting) {
  Screen& screen = platform.screen;
  screen.clear();
  screen.drawPicture(10, 6, platform.state.titlePicture, DrawMode::Copy);
  printAt(platform, 3, kBesideTitleColumn, greeting);
}

void drawSignInScreen(Platform& platform) {
  drawMenuTop(platform, "Hello!");
  printAt(platform, 5, kBesideTitleColumn, "Please sign in.");
  printAt(platform, kNameRow - 2, 4, "Type your name, then press Enter:");
  printAt(platform, kNameRow, kEntryColumn + kNameLength + 2, "(up to 7 letters)");
  printAt(platform, kClassRow - 2, 4, "Type your class, then press Enter:");
  printAt(platform, kClassRow, kEntryColumn + kClassLength + 2, "(up to 15 letters)");
  printAt(platform, 23, 4, "Backspace rubs out a letter.");
}

void drawChoiceList(Platform& platform, const std::string& pupilName, const std::string& pupilTag,
                    std::span<const MenuChoice> choices) {
  drawMenuTop(platform, "Hello, " + pupilName + "!");
  if (!pupilTag.empty()) printAt(platform, 5, kBesideTitleColumn, "Class: " + pupilTag);
  printAt(platform, 7, kBesideTitleColumn, "What would you like to do?");
  int row = kFirstListRow;
  for (const MenuChoice& choice : choices) {
    printAt(platform, row, kListColumn,
            std::string(1, choice.key) + "  " + std::string(choice.label));
    // In the gap under the line, inside the frame.
    if (!choice.results.empty()) printAt(platform, row + 1, kResultsColumn, choice.results);
    row += 2;
  }
  // A frame round the list, in the gaps beside and between its rows.
  const int top_px = (kFirstListRow - 1) * kCell_px - 5;
  const int bottom_px = (row - 2) * kCell_px + 4;
  platform.screen.box((kListColumn - 2) * kCell_px + 4, top_px, 35 * kCell_px + 3, bottom_px,
                      kFrameColour);
  showListFooter(platform, "Press a number key (1-" + std::to_string(choices.size()) + ").");
}

void showListFooter(Platform& platform, std::string_view text) {
  std::string line(text);
  line.resize(kTextColumns - kListColumn, ' ');
  printAt(platform, kFooterRow, kListColumn, line);
}

}  // namespace slate

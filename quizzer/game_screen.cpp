// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizzer/game_screen.h"

#include <array>
#include <cstddef>
#include <string>

#include "common/digits/large_digit.h"
#include "common/layout/layout.h"
#include "common/platform/platform.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

constexpr std::string_view kObjectTune = "mb l35 n45n40";

// One byte a pixel row, four pixels a byte, leftmost in the high bits.
const std::array<std::string, kPatternCount> kTilePatterns = {
    std::string{static_cast<char>(204)},
    std::string{static_cast<char>(255)},
    std::string{static_cast<char>(34)},
    std::string{static_cast<char>(102), static_cast<char>(86)},
    std::string{static_cast<char>(170), static_cast<char>(238)},
};

constexpr std::array<PictureChoice, kPictureChoiceCount> kPictureChoices = {{
    {1, 1},
    {2, 2},
    {7, 1},
    {6, 2},
    {3, 1},
    {4, 2},
    {5, 1},
}};

constexpr int kBoardColour = 1;
constexpr int kSignColour = 3;
constexpr int kDigitStep_px = 10;
constexpr int kTextRow = 10;
constexpr int kTextColumn = 30;
constexpr int kTextPlaceWidth = 10;  // columns 30 to 39

}  // namespace

// Choice 3, for example, is picture 7 with frame colour 1; a choice outside 1..7 gives {0, 0}
// instead of reading past the table.
PictureChoice pictureFor(int pictureChoice) {
  if (pictureChoice < 1 || pictureChoice > kPictureChoiceCount) return {0, 0};
  return kPictureChoices[static_cast<std::size_t>(pictureChoice - 1)];
}

void GameScreen::drawBoard(int pattern) {
  Screen& screen = platform_.screen;
  screen.fillBox(16, 64, 219, 150, 0);
  // The double frame, with a band 4 pixels wide between its outlines.
  screen.box(10, 66, 225, 156, kBoardColour);
  screen.box(15, 71, 220, 151, kBoardColour);
  // The starting point (12, 68) lies between the two outlines and the fill stops at their colour,
  // so both boxes must be drawn first.
  screen.fill(12, 68, 0, kBoardColour);
  if (pattern >= 1 && pattern <= kPatternCount) {
    const std::string& tile = kTilePatterns[static_cast<std::size_t>(pattern - 1)];
    screen.fillTile(12, 69, tile, kBoardColour);
    screen.fillTile(100, 69, tile, kBoardColour);
  }
  screen.fillBox(230, 63, 319, 153, 0);  // the right-hand panel, its text included
  screen.fillBox(0, 157, 319, 199, 0);   // the strip of the large digits
}

void GameScreen::showObject(int pictureChoice, int x, int y, double pause_s) {
  const PictureChoice choice = pictureFor(pictureChoice);
  platform_.screen.drawPicture(x, y, platform_.state.objectPicture(choice.picture), DrawMode::Xor);
  platform_.sound.playMusic(kObjectTune);
  layout_.pauseFor(pause_s);
}

void GameScreen::takeObject(int pictureChoice, int x, int y, double pause_s) {
  const PictureChoice choice = pictureFor(pictureChoice);
  Screen& screen = platform_.screen;
  // The frame is 29 by 24 pixels, within the 32 by 25 cell that objectCell lays out, so the frames
  // of neighbouring cells do not touch.
  screen.box(x + 1, y + 1, x + 29, y + 24, choice.frameColour);
  // Drawn a second time, the exclusive-or picture cancels itself, so pictureChoice, x and y must
  // be those given to showObject.
  screen.drawPicture(x, y, platform_.state.objectPicture(choice.picture), DrawMode::Xor);
  platform_.sound.playMusic(kObjectTune);
  layout_.pauseFor(pause_s);
}

void GameScreen::drawDigit(int digit, int x, int y) {
  drawLargeDigit(platform_.screen, platform_.state, digit, x, y);
}

void GameScreen::drawFrameNumber(int n, int x, int y) {
  copyLargeDigit(platform_.screen, platform_.state, n, x, y);
}

void GameScreen::drawNumber(std::string_view digits, int x, int y, bool shiftLeadingOne) {
  // With the shift and x = 54, "15" is written at 44 and 54 and "8" at 54; without it "15" goes to
  // 54 and 64.
  if (shiftLeadingOne && digits.size() == 2 && digits.front() == '1') x -= kDigitStep_px;
  for (char c : digits) {
    // A character that is no digit is skipped without moving x, so it leaves no gap.
    if (c < '0' || c > '9') continue;
    drawDigit(c - '0', x, y);
    x += kDigitStep_px;
  }
}

// The signs are said as the sum is written; their rectangles centre on the
// digits' row.
void GameScreen::drawMinus(int x, int y) {
  platform_.screen.fillBox(x + 2, y + 11, x + 13, y + 12, kSignColour);
  platform_.screen.speak(x + 2, y + 11, x + 13, y + 12, "-");
}

void GameScreen::drawEquals(int x, int y) {
  platform_.screen.fillBox(x + 10, y + 4, x + 21, y + 5, kSignColour);
  platform_.screen.fillBox(x + 10, y + 8, x + 21, y + 9, kSignColour);
  platform_.screen.speak(x + 10, y + 4, x + 21, y + 9, "=");
}

void GameScreen::drawCursor(int x, int y) {
  platform_.screen.fillBox(x, y + 12, x + 10, y + 13, kSignColour);
}

void GameScreen::eraseAnswer(int x, int y) {
  // Reaches down to y + 13, the lower row of drawCursor's bar, so a digit and the cursor under it
  // go together.
  platform_.screen.fillBox(x, y, x + 10, y + 13, 0);
}

void GameScreen::showText(std::string_view text) {
  Screen& screen = platform_.screen;
  screen.locate(kTextRow, kTextColumn);
  // Ten blanks cover columns 30 to 39; a longer text would leave its end behind at the next call.
  screen.print(std::string(kTextPlaceWidth, ' '));
  screen.locate(kTextRow, kTextColumn);
  screen.print(text);
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The game's drawing: the patterned board, the object pictures shown and
// taken away, the large digits and signs, the answer cursor and the text
// place in the right-hand panel.
#pragma once

#include <string_view>

namespace slate {

class Platform;
class Layout;

inline constexpr int kPatternCount = 5;
inline constexpr int kPictureChoiceCount = 7;

// The object picture (1..7 in the shared state block) and the colour of the
// empty frame it leaves, for a pictureChoice 1..7.
struct PictureChoice {
  int picture;
  int frameColour;
};
PictureChoice pictureFor(int pictureChoice);

class GameScreen {
 public:
  GameScreen(Platform& platform, Layout& layout) : platform_(platform), layout_(layout) {}

  // The board for a border pattern 1..5, with the right-hand panel and the
  // bottom strip cleared.
  void drawBoard(int pattern);

  // Draws the object of pictureChoice in the cell at (x, y), plays the
  // object tune and waits pause_s.
  void showObject(int pictureChoice, int x, int y, double pause_s);
  // Draws the cell's empty frame, removes the object, plays the tune, waits.
  void takeObject(int pictureChoice, int x, int y, double pause_s);

  // A white large digit.
  void drawDigit(int digit, int x, int y);
  // Option 2's count in an empty frame: the large digit left magenta.
  void drawFrameNumber(int n, int x, int y);
  // A number of one or two white large digits, 10 pixels apart;
  // with shiftLeadingOne a leading 1 of two digits stands 10 pixels further
  // left, so the units digit stays at x.
  void drawNumber(std::string_view digits, int x, int y, bool shiftLeadingOne);

  void drawMinus(int x, int y);
  void drawEquals(int x, int y);
  void drawCursor(int x, int y);
  void eraseAnswer(int x, int y);

  // Prints a message at row 10, column 30, over a blanked place, so a short
  // text never leaves the end of a longer one behind.
  void showText(std::string_view text);

 private:
  Platform& platform_;
  Layout& layout_;
};

}  // namespace slate

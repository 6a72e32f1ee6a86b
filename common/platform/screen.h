// SPDX-License-Identifier: GPL-3.0-or-later
// The 320 x 200 four-colour screen with its 40 x 25 text grid. Every drawing
// operation of every host is implemented here, once, on a plain pixel array;
// a host only shows the pixels.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/platform/spoken_marks.h"

namespace slate {

inline constexpr int kScreenWidth_px = 320;
inline constexpr int kScreenHeight_px = 200;
inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 40;
inline constexpr int kCell_px = 8;

inline constexpr char kBellChar = 7;
inline constexpr char kCursorLeftChar = 29;

enum class DrawMode { Xor, Copy };

// What the screen tells the outside world about: the bell, and that pixels
// changed (so a host can present them, rate-limited).
class ScreenListener {
 public:
  virtual ~ScreenListener() = default;
  virtual void bell() = 0;
  virtual void screenChanged() = 0;
};

class Screen {
 public:
  using Pixels = std::array<std::uint8_t, kScreenWidth_px * kScreenHeight_px>;

  Screen();

  void setListener(ScreenListener* listener) { listener_ = listener; }

  // Text. Rows 1..25, columns 1..40. Text is colour 3 on colour 0 and every
  // printed character repaints its whole cell.
  void clear();  // to colour 0, cursor to 1,1
  void locate(int row, int column);
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  void print(std::string_view text);           // stays on the line
  void printLine(std::string_view text = {});  // text, then a line end
  void printNumber(double value);              // sign place, digits, a blank; stays on the line
  void printFormatted(std::string_view pattern, double value);  // stays on the line

  // Graphics; coordinates are clipped to the screen.
  void line(int x1, int y1, int x2, int y2, int colour);
  void box(int x1, int y1, int x2, int y2, int colour);
  void fillBox(int x1, int y1, int x2, int y2, int colour);
  // Paints the 4-connected region around (x, y) of pixels that are not the
  // border colour. A start on the border colour paints nothing.
  void fill(int x, int y, int colour, int border);
  // The same region painted with a tile: one byte a pixel row, four 2-bit
  // pixels a byte, leftmost in the high bits; row = y mod size, pixel = x mod 4.
  void fillTile(int x, int y, std::string_view tile, int border);
  // Captures the rectangle (corners inclusive) into picture, header included.
  // Stops at the end of the array if it is too small.
  void capture(int x1, int y1, int x2, int y2, std::span<std::int16_t> picture) const;
  void drawPicture(int x, int y, std::span<const std::int16_t> picture, DrawMode mode);

  int pixel(int x, int y) const;  // 0..3; 0 outside the screen
  const Pixels& pixels() const { return pixels_; }
  // Counts every change, so a host can tell whether anything needs showing.
  std::uint64_t version() const { return version_; }

  // The text a trace shows: in each cell the character last printed there,
  // or a blank where nothing was printed or a later drawing left the cell
  // one colour. 40 characters; blanks for a row off the screen.
  std::string textRow(int row) const;

  // For a screen reader: the words a picture just drawn in the rectangle
  // shows (a large digit, a sign, a prompt), until it is painted black, the
  // screen is cleared or another takes its place (spoken_marks.h).
  void speak(int x1, int y1, int x2, int y2, std::string_view text);
  // The text row as a screen reader is to have it: textRow with the words
  // of the pictures centred on the row written in.
  std::string spokenRow(int row) const;

 private:
  void putChar(unsigned char c);
  void lineEnd();
  void scrollUp();
  void setPixel(int x, int y, int colour);
  void touched(int x1, int y1, int x2, int y2);  // re-checks cells, bumps version
  void dropErasedMarks(int x1, int y1, int x2, int y2);

  Pixels pixels_{};
  std::array<char, kTextRows * kTextColumns> cells_{};
  SpokenMarks spoken_;
  int row_ = 1;
  int column_ = 1;
  std::uint64_t version_ = 0;
  ScreenListener* listener_ = nullptr;
};

}  // namespace slate

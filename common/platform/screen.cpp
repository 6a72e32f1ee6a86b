// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "assets/assets.h"
#include "common/platform/number_format.h"
#include "common/platform/picture.h"

namespace slate {
namespace {

constexpr int kTextColour = 3;
// Coordinates far outside the screen are pulled in to this range, so a wild
// line still ends quickly; nothing inside it changes.
constexpr int kCoordinateLimit = 32767;

// This also bounds the sums in line(): differences stay within 65534, so doubling the error term
// cannot overflow an int.
int clampCoordinate(int v) {
  return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}

bool onScreen(int x, int y) {
  return x >= 0 && y >= 0 && x < kScreenWidth_px && y < kScreenHeight_px;
}

// Checks nothing: an x past the right edge would name a pixel of the next row, so callers clip
// first.
int offset(int x, int y) {
  return y * kScreenWidth_px + x;
}

// Rows and columns count from 1, as the cursor does, so row 1, column 1 is cell 0.
int cellIndex(int row, int column) {
  return (row - 1) * kTextColumns + (column - 1);
}

// The smallest rectangle around every pixel an operation wrote.
struct Bounds {
  // Starts inside out, so the first add sets all four sides and a Bounds that was given no pixel
  // stays empty.
  int x1 = kScreenWidth_px, y1 = kScreenHeight_px, x2 = -1, y2 = -1;
  void add(int x, int y) {
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
  bool empty() const { return x2 < 0; }
};

// The version goes up first, so a listener that looks at it during the call finds the new value.
void announceChange(std::uint64_t& version, ScreenListener* listener) {
  ++version;
  if (listener != nullptr) listener->screenChanged();
}

// Hands each character to its action; true when any was drawn. The bell and
// the cursor-left character draw nothing.
template <typename PutChar, typename CursorLeft>
bool printText(std::string_view text, ScreenListener* listener, PutChar putChar,
               CursorLeft cursorLeft) {
  bool drew = false;
  for (char ch : text) {
    if (ch == kBellChar) {
      if (listener != nullptr) listener->bell();
    } else if (ch == kCursorLeftChar) {
      cursorLeft();
    } else {
      // Goes through unsigned char so that codes above 127 do not become negative glyph numbers.
      putChar(static_cast<unsigned char>(ch));
      drew = true;
    }
  }
  return drew;
}

// Paints the 4-connected region around (x, y) of pixels that are not the
// border colour, asking colourAt(x, y) for each pixel's new colour. The
// region is that of the screen before painting: membership is kept in a
// visited map, so a paint equal to the border or to pixels inside cannot cut
// the region short. Scanlines on an explicit stack keep the depth flat.
template <typename ColourAt>
Bounds floodRegion(Screen::Pixels& pixels, int x, int y, int border, ColourAt colourAt) {
  Bounds bounds;
  // A start off the screen or on the border colour paints nothing, and the empty bounds tell the
  // caller so.
  if (!onScreen(x, y) || pixels[offset(x, y)] == border) return bounds;
  std::vector<bool> visited(pixels.size(), false);
  // A visited pixel is closed whatever colour it was given, which is what makes the loop end.
  auto open = [&](int px, int py) {
    return !visited[offset(px, py)] && pixels[offset(px, py)] != border;
  };
  struct Seed {
    int x, y;
  };
  std::vector<Seed> stack{{x, y}};
  while (!stack.empty()) {
    const Seed seed = stack.back();
    stack.pop_back();
    // Another span may have covered this seed since it was pushed.
    if (!open(seed.x, seed.y)) continue;
    int left = seed.x;
    while (left > 0 && open(left - 1, seed.y)) --left;
    int right = seed.x;
    while (right + 1 < kScreenWidth_px && open(right + 1, seed.y)) ++right;
    for (int px = left; px <= right; ++px) {
      visited[offset(px, seed.y)] = true;
      pixels[offset(px, seed.y)] = static_cast<std::uint8_t>(colourAt(px, seed.y) & 3);
    }
    // A span lies in one row, so its two ends are enough for the bounds.
    bounds.add(left, seed.y);
    bounds.add(right, seed.y);
    for (int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < 0 || ny >= kScreenHeight_px) continue;
      // One seed for each run of open pixels alongside the span.
      bool inRun = false;
      // If the span is 2 to 9 and the row above has border only at 5, the seeds are 2 and 6. A run
      // that reaches beyond the span is widened to its full length when its seed is popped.
      for (int px = left; px <= right; ++px) {
        const bool isOpen = open(px, ny);
        if (isOpen && !inRun) stack.push_back({px, ny});
        inRun = isOpen;
      }
    }
  }
  return bounds;
}

}  // namespace

Screen::Screen() {
  cells_.fill(' ');
}

void Screen::clear() {
  pixels_.fill(0);
  cells_.fill(' ');
  spoken_.clear();
  row_ = 1;
  column_ = 1;
  announceChange(version_, listener_);
}

// Pulled into range rather than refused, because putChar uses the cursor without checking it.
void Screen::locate(int row, int column) {
  row_ = std::clamp(row, 1, kTextRows);
  column_ = std::clamp(column, 1, kTextColumns);
}

void Screen::print(std::string_view text) {
  // Cursor-left stops at column 1 and does not go back to the row above. Text made only of bells
  // and cursor-lefts announces no change.
  if (printText(
          text, listener_, [this](unsigned char c) { putChar(c); },
          [this] { column_ = std::max(1, column_ - 1); })) {
    announceChange(version_, listener_);
  }
}

void Screen::printLine(std::string_view text) {
  const bool drew = printText(
      text, listener_, [this](unsigned char c) { putChar(c); },
      [this] { column_ = std::max(1, column_ - 1); });
  // Read before lineEnd moves the row: even an empty line printed on the bottom row changes the
  // picture, because it scrolls.
  const bool scrolls = row_ == kTextRows;
  // Text that filled the last column has already wrapped in putChar, so this moves down one more
  // row.
  lineEnd();
  if (drew || scrolls) announceChange(version_, listener_);
}

void Screen::printNumber(double value) {
  print(numberText(value) + " ");
}

void Screen::printFormatted(std::string_view pattern, double value) {
  print(formatNumber(pattern, value));
}

void Screen::putChar(unsigned char c) {
  const auto& glyph = assets::glyph(c);
  const int left = (column_ - 1) * kCell_px;
  const int top = (row_ - 1) * kCell_px;
  for (int dy = 0; dy < kCell_px; ++dy) {
    for (int dx = 0; dx < kCell_px; ++dx) {
      const bool ink = (glyph[dy] >> (7 - dx)) & 1;
      pixels_[offset(left + dx, top + dy)] = ink ? kTextColour : 0;
    }
  }
  cells_[cellIndex(row_, column_)] = (c >= 32 && c <= 126) ? static_cast<char>(c) : ' ';
  dropErasedMarks(left, top, left + kCell_px - 1, top + kCell_px - 1);
  if (++column_ > kTextColumns) lineEnd();
}

// To column 1 of the next row; below row 25 the screen scrolls instead.
void Screen::lineEnd() {
  column_ = 1;
  if (row_ < kTextRows) {
    ++row_;
  } else {
    scrollUp();
  }
}

// The text moves with its pixels, so the cells are moved, not re-checked.
void Screen::scrollUp() {
  constexpr int rowPixels = kCell_px * kScreenWidth_px;
  std::memmove(pixels_.data(), pixels_.data() + rowPixels, pixels_.size() - rowPixels);
  std::fill(pixels_.end() - rowPixels, pixels_.end(), 0);
  std::memmove(cells_.data(), cells_.data() + kTextColumns, cells_.size() - kTextColumns);
  std::fill(cells_.end() - kTextColumns, cells_.end(), ' ');
  spoken_.scrollUp();
}

// Leaves the cells, the version and the listener alone; line and box collect their bounds and call
// touched when they are done.
void Screen::setPixel(int x, int y, int colour) {
  if (onScreen(x, y)) pixels_[offset(x, y)] = static_cast<std::uint8_t>(colour & 3);
}

void Screen::line(int x1, int y1, int x2, int y2, int colour) {
  x1 = clampCoordinate(x1);
  y1 = clampCoordinate(y1);
  x2 = clampCoordinate(x2);
  y2 = clampCoordinate(y2);
  // Always from the left end, so a line drawn again with its ends swapped
  // (to erase it) covers exactly the same pixels.
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int stepY = y1 < y2 ? 1 : -1;
  Bounds bounds;
  // dy is negative, so one sum tracks both distances. From (0,0) to (3,1), dx is 3, dy is -1 and
  // the error starts at 2; the pixels are (0,0), (1,0), (2,1) and (3,1).
  int error = dx + dy;
  for (int x = x1, y = y1;;) {
    // Points off the screen are walked but not drawn, so the visible part keeps the same pixels as
    // the whole line would have.
    if (onScreen(x, y)) {
      setPixel(x, y, colour);
      bounds.add(x, y);
    }
    if (x == x2 && y == y2) break;
    // Taken once, before either step changes the error, so both tests judge the same point and one
    // pass can move diagonally.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      ++x;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
  if (!bounds.empty()) touched(bounds.x1, bounds.y1, bounds.x2, bounds.y2);
}

void Screen::box(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  Bounds bounds;
  auto paint = [&](int x, int y) {
    if (onScreen(x, y)) {
      setPixel(x, y, colour);
      bounds.add(x, y);
    }
  };
  // Clipping the loops keeps a huge box cheap. paint still checks each point, because the fixed
  // coordinate, such as top or right, may itself be off the screen.
  const int fromX = std::max(left, 0), toX = std::min(right, kScreenWidth_px - 1);
  for (int x = fromX; x <= toX; ++x) {
    paint(x, top);
    paint(x, bottom);
  }
  const int fromY = std::max(top, 0), toY = std::min(bottom, kScreenHeight_px - 1);
  for (int y = fromY; y <= toY; ++y) {
    paint(left, y);
    paint(right, y);
  }
  if (!bounds.empty()) touched(bounds.x1, bounds.y1, bounds.x2, bounds.y2);
}

void Screen::fillBox(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth_px - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight_px - 1);
  // A box wholly off the screen is left inside out by the clipping, and then nothing is drawn or
  // announced.
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y) {
    std::fill_n(pixels_.begin() + offset(left, y), right - left + 1,
                static_cast<std::uint8_t>(colour & 3));
  }
  touched(left, top, right, bottom);
}

void Screen::fill(int x, int y, int colour, int border) {
  const Bounds bounds = floodRegion(pixels_, x, y, border, [colour](int, int) { return colour; });
  if (!bounds.empty()) touched(bounds.x1, bounds.y1, bounds.x2, bounds.y2);
}

void Screen::fillTile(int x, int y, std::string_view tile, int border) {
  // The row below is taken modulo the tile's length, which must not be zero.
  if (tile.empty()) return;
  const auto colourAt = [tile](int px, int py) {
    // The tile is laid from the screen's corner, not from the start point, so separate fills with
    // one tile line up. Each byte is one row of four pixels: 0x1B gives colours 0, 1, 2, 3 and
    // then repeats.
    const auto byte = static_cast<unsigned char>(tile[static_cast<std::size_t>(py) % tile.size()]);
    return (byte >> (6 - 2 * (px % 4))) & 3;
  };
  const Bounds bounds = floodRegion(pixels_, x, y, border, colourAt);
  if (!bounds.empty()) touched(bounds.x1, bounds.y1, bounds.x2, bounds.y2);
}

void Screen::capture(int x1, int y1, int x2, int y2, std::span<std::int16_t> picture) const {
  // The corners may be any int, and the distance between two of them can exceed what an int holds.
  const long long left = std::min(x1, x2), top = std::min(y1, y2);
  const long long width = static_cast<long long>(std::max(x1, x2)) - left + 1;
  const long long rows = static_cast<long long>(std::max(y1, y2)) - top + 1;
  if (!picture.empty()) picture[0] = static_cast<std::int16_t>(2 * width);
  if (picture.size() > 1) picture[1] = static_cast<std::int16_t>(rows);
  // Only as many bytes as both the rectangle and the array hold.
  const long long rowBytes = (width + 3) / 4;
  // Negative for an array of fewer than two words, so the loop below does not run.
  const long long spanBytes = 2 * (static_cast<long long>(picture.size()) - 2);
  const long long bytes = std::min(rowBytes * rows, spanBytes);
  for (long long i = 0; i < bytes; ++i) {
    const long long y = top + i / rowBytes;
    // With a width of 10 a row takes 3 bytes, so byte 4 belongs to row top + 1 and starts at left
    // + 4.
    const long long firstX = left + (i % rowBytes) * 4;
    int byte = 0;
    for (int k = 0; k < 4; ++k) {
      const long long x = firstX + k;
      // Padding beyond the right edge and points off the screen are stored as colour 0.
      const bool inside =
          x < left + width && x >= 0 && x < kScreenWidth_px && y >= 0 && y < kScreenHeight_px;
      const int colour = inside ? pixel(static_cast<int>(x), static_cast<int>(y)) : 0;
      byte |= colour << (6 - 2 * k);
    }
    auto& word = picture[static_cast<std::size_t>(2 + i / 2)];
    // The even byte comes first and replaces the whole word, clearing old contents; the odd byte
    // then fills the high half. After an odd number of bytes the last high half is therefore 0.
    if (i % 2 == 0) {
      word = static_cast<std::int16_t>(byte);
    } else {
      word = static_cast<std::int16_t>((static_cast<std::uint16_t>(word) & 0xFF) | (byte << 8));
    }
  }
}

void Screen::drawPicture(int x, int y, std::span<const std::int16_t> picture, DrawMode mode) {
  const int width = pictureWidth_px(picture);
  const int rows = pictureRows(picture);
  // The part of the picture that lands on the screen, in picture pixels.
  const long long fromX = std::max(0LL, -1LL * x),
                  toX = std::min(1LL * width, kScreenWidth_px - 1LL * x);
  const long long fromY = std::max(0LL, -1LL * y),
                  toY = std::min(1LL * rows, kScreenHeight_px - 1LL * y);
  // A picture without a usable header has width or rows 0 and also ends here.
  if (fromX >= toX || fromY >= toY) return;
  for (int py = static_cast<int>(fromY); py < toY; ++py) {
    for (int px = static_cast<int>(fromX); px < toX; ++px) {
      auto& target = pixels_[offset(x + px, y + py)];
      const auto colour = static_cast<std::uint8_t>(picturePixel(picture, px, py));
      // Drawing with Xor twice at the same place brings the old pixels back. Otherwise the picture
      // overwrites, its colour 0 included.
      target = mode == DrawMode::Xor ? static_cast<std::uint8_t>(target ^ colour) : colour;
    }
  }
  // toX and toY are one past the last pixel, while touched takes inclusive corners.
  touched(static_cast<int>(x + fromX), static_cast<int>(y + fromY), static_cast<int>(x + toX - 1),
          static_cast<int>(y + toY - 1));
}

int Screen::pixel(int x, int y) const {
  return onScreen(x, y) ? pixels_[offset(x, y)] : 0;
}

std::string Screen::textRow(int row) const {
  if (row < 1 || row > kTextRows) return std::string(kTextColumns, ' ');
  return {cells_.begin() + cellIndex(row, 1), cells_.begin() + cellIndex(row, 1) + kTextColumns};
}

void Screen::speak(int x1, int y1, int x2, int y2, std::string_view text) {
  spoken_.add({x1, y1, x2, y2}, text);
}

std::string Screen::spokenRow(int row) const {
  return spoken_.overlay(row, textRow(row));
}

void Screen::dropErasedMarks(int x1, int y1, int x2, int y2) {
  if (spoken_.empty()) return;
  spoken_.erasedWithin({x1, y1, x2, y2}, [this](int x, int y) { return pixel(x, y); });
}

// A cell that a drawing left all one colour no longer shows its character,
// nor a picture painted black its words.
void Screen::touched(int x1, int y1, int x2, int y2) {
  dropErasedMarks(x1, y1, x2, y2);
  const int firstColumn = std::max(0, std::min(x1, x2)) / kCell_px + 1;
  const int lastColumn = std::min(kScreenWidth_px - 1, std::max(x1, x2)) / kCell_px + 1;
  const int firstRow = std::max(0, std::min(y1, y2)) / kCell_px + 1;
  const int lastRow = std::min(kScreenHeight_px - 1, std::max(y1, y2)) / kCell_px + 1;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const int left = (column - 1) * kCell_px, top = (row - 1) * kCell_px;
      const std::uint8_t first = pixels_[offset(left, top)];
      bool uniform = true;
      for (int dy = 0; dy < kCell_px && uniform; ++dy) {
        const auto* start = pixels_.data() + offset(left, top + dy);
        uniform =
            std::all_of(start, start + kCell_px, [first](std::uint8_t p) { return p == first; });
      }
      if (uniform) cells_[cellIndex(row, column)] = ' ';
    }
  }
  announceChange(version_, listener_);
}

}  // namespace slate

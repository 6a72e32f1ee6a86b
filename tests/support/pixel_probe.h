// SPDX-License-Identifier: GPL-3.0-or-later
// The questions tests ask of pixels, one function each. "Shown" is anything
// with pixel(x, y): the screen itself, or a snapshot read back from its PNG.
// The mismatch probes return "" when all is as expected, else how many
// pixels differ and the first of them, so a failing EXPECT_EQ(..., "") says
// where to look; their results can be added up.
//
// Pictures are read here from the format's definition alone, not through
// the code's own reader, so that a probe checks the drawing code rather than
// repeating it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "assets/assets.h"
#include "common/platform/screen.h"

namespace slate::test {

struct PicturePixels {
  int width_px = 0;
  int rows = 0;
  std::vector<std::uint8_t> colours;  // row by row

  int at(int x, int y) const { return colours[static_cast<std::size_t>(y * width_px + x)]; }
  // The number of words the header promises: two plus the padded rows.
  static std::size_t wordsFor(int width_px, int rows) {
    const std::size_t bytes = static_cast<std::size_t>(rows) * ((width_px + 3) / 4);
    return 2 + (bytes + 1) / 2;
  }
};

// Word 0 the width in bits, word 1 the rows, then 2 bits a pixel, leftmost
// in the high bits, each row padded to a byte, low byte first in a word.
inline PicturePixels readPicture(std::span<const std::int16_t> words) {
  if (words.size() < 2) throw std::invalid_argument("no header");
  PicturePixels p;
  p.width_px = words[0] / 2;
  p.rows = words[1];
  if (words[0] % 2 != 0 || p.width_px <= 0 || p.rows <= 0 ||
      words.size() < PicturePixels::wordsFor(p.width_px, p.rows)) {
    throw std::invalid_argument("bad header");
  }
  auto byteAt = [&](std::size_t i) {
    const auto word = static_cast<std::uint16_t>(words[2 + i / 2]);
    return static_cast<unsigned>(i % 2 == 0 ? word & 0xFF : word >> 8);
  };
  const std::size_t row_bytes = static_cast<std::size_t>((p.width_px + 3) / 4);
  for (int y = 0; y < p.rows; ++y) {
    for (int x = 0; x < p.width_px; ++x) {
      const unsigned byte = byteAt(static_cast<std::size_t>(y) * row_bytes + x / 4);
      p.colours.push_back(static_cast<std::uint8_t>((byte >> (6 - 2 * (x % 4))) & 3));
    }
  }
  return p;
}

namespace probe_detail {

// Counts the pixels where want(x, y) (-1: any colour will do) is not shown.
template <class Shown, class Want>
std::string mismatch(const Shown& shown, const std::string& what, int x1, int y1, int x2, int y2,
                     Want want) {
  int wrong = 0;
  std::string first;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const int expected = want(x, y);
      const int got = shown.pixel(x, y);
      if (expected < 0 || got == expected) continue;
      if (wrong++ == 0) {
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got) +
                ", not " + std::to_string(expected);
      }
    }
  }
  if (wrong == 0) return "";
  return "[" + what + ": " + std::to_string(wrong) + " pixels differ, first " + first + "]";
}

inline std::string place(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace probe_detail

// Colour for pictureMismatch: each lit pixel in its own colour.
inline constexpr int kOwnColours = -1;

// Whether the picture drawn at (x, y) shows whole: each of its lit pixels in
// colour lit (or its own colour), each dark one black.
template <class Shown>
std::string pictureMismatch(const Shown& shown, std::span<const std::int16_t> picture, int x, int y,
                            int lit = kOwnColours) {
  const PicturePixels p = readPicture(picture);
  return probe_detail::mismatch(shown, "picture at " + probe_detail::place(x, y), x, y,
                                x + p.width_px - 1, y + p.rows - 1, [&](int sx, int sy) {
                                  const int colour = p.at(sx - x, sy - y);
                                  return colour == 0 ? 0 : (lit == kOwnColours ? colour : lit);
                                });
}

// Whether the lit pixels of the picture drawn at (x, y) show in colour lit,
// whatever the dark ones show.
template <class Shown>
std::string litPixelMismatch(const Shown& shown, std::span<const std::int16_t> picture, int x,
                             int y, int lit) {
  const PicturePixels p = readPicture(picture);
  return probe_detail::mismatch(
      shown, "lit pixels at " + probe_detail::place(x, y), x, y, x + p.width_px - 1, y + p.rows - 1,
      [&](int sx, int sy) { return p.at(sx - x, sy - y) == 0 ? -1 : lit; });
}

// Whether every pixel of the rectangle (corners inclusive) is that colour.
template <class Shown>
std::string boxMismatch(const Shown& shown, int x1, int y1, int x2, int y2, int colour) {
  return probe_detail::mismatch(shown,
                                "box " + probe_detail::place(x1, y1) + "-" +
                                    probe_detail::place(x2, y2) + " of " + std::to_string(colour),
                                x1, y1, x2, y2, [&](int, int) { return colour; });
}

// Whether the text cell (row, column from 1) shows exactly the font's glyph
// of c: colour 3 ink on colour 0.
template <class Shown>
std::string glyphMismatch(const Shown& shown, int row, int column, unsigned char c) {
  const auto& glyph = assets::glyph(c);
  const int x = 8 * (column - 1);
  const int y = 8 * (row - 1);
  return probe_detail::mismatch(shown,
                                std::string("'") + static_cast<char>(c) + "' in cell " +
                                    std::to_string(row) + "," + std::to_string(column),
                                x, y, x + 7, y + 7, [&](int sx, int sy) {
                                  return (glyph[sy - y] >> (7 - (sx - x))) & 1 ? 3 : 0;
                                });
}

// How many pixels of the rectangle (the whole screen unless given) are
// that colour.
template <class Shown>
int countColour(const Shown& shown, int colour, int x1 = 0, int y1 = 0,
                int x2 = kScreenWidth_px - 1, int y2 = kScreenHeight_px - 1) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += shown.pixel(x, y) == colour;
  }
  return count;
}

using Coord = std::pair<int, int>;  // (x, y)

// Every pixel that is not colour 0, in reading order.
template <class Shown>
std::vector<Coord> litPixels(const Shown& shown) {
  std::vector<Coord> lit;
  for (int y = 0; y < kScreenHeight_px; ++y) {
    for (int x = 0; x < kScreenWidth_px; ++x) {
      if (shown.pixel(x, y) != 0) lit.emplace_back(x, y);
    }
  }
  return lit;
}

// The points of a rectangle, corners inclusive, in reading order.
inline std::vector<Coord> rectPoints(int x1, int y1, int x2, int y2) {
  std::vector<Coord> points;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) points.emplace_back(x, y);
  }
  return points;
}

// Points in reading order, each once: to compare with litPixels.
inline std::vector<Coord> sorted(std::vector<Coord> points) {
  std::sort(points.begin(), points.end(), [](const Coord& a, const Coord& b) {
    return std::pair(a.second, a.first) < std::pair(b.second, b.first);
  });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

struct PicturePixel {
  int x = -1;
  int y = -1;
  int colour = 0;
};

// The first and the last coloured pixel of a picture in reading order, above
// pixel row below_px of the picture; what a misplaced or shifted drawing
// gets wrong first, where the rest of it may lie under other drawings.
inline std::array<PicturePixel, 2> pictureCorners(std::span<const std::int16_t> picture,
                                                  int below_px) {
  const PicturePixels p = readPicture(picture);
  std::array<PicturePixel, 2> corners{};
  for (int y = 0; y < std::min(p.rows, below_px); ++y) {
    for (int x = 0; x < p.width_px; ++x) {
      const int colour = p.at(x, y);
      if (colour == 0) continue;
      if (corners[0].x < 0) corners[0] = {x, y, colour};
      corners[1] = {x, y, colour};
    }
  }
  return corners;
}

}  // namespace slate::test

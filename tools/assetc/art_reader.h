// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the text-art files of assets/: pictures (one character a pixel) and
// the font (labelled 8 x 8 glyphs). Every fault is reported as one line
// naming the file and the line.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace slate::assetc {

// A fault in an art file; what() is the whole one-line report.
class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Pixels of one picture, row by row, each a colour 0..3.
struct ArtPicture {
  int width_px = 0;
  std::vector<std::vector<std::uint8_t>> rows;
};

// Every printable character 32..126 has a glyph; of the code page's upper
// half 128..255, only those drawn (the accented letters), the rest blank.
inline constexpr int kFirstGlyph = 32;
inline constexpr int kLastRequiredGlyph = 126;
inline constexpr int kFirstUpperGlyph = 128;
inline constexpr int kLastGlyph = 255;
using Glyph = std::array<std::uint8_t, 8>;  // rows top down, bit 7 leftmost
using Font = std::array<Glyph, kLastGlyph - kFirstGlyph + 1>;

// Lines starting with '#' are comments; empty lines are skipped.
ArtPicture readPicture(const std::string& path);
ArtPicture parsePicture(const std::string& path, const std::string& text);

// Each glyph: a line "char CODE ..." then 8 rows of 8 pixels ('.' or 'w');
// a code 128..255 left out is blank.
Font readFont(const std::string& path);
Font parseFont(const std::string& path, const std::string& text);

}  // namespace slate::assetc

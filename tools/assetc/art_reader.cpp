// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetc/art_reader.h"

#include <fstream>
#include <sstream>

namespace slate::assetc {
namespace {

struct Line {
  int number = 0;
  std::string text;
};

[[noreturn]] void fail(const std::string& path, int line, const std::string& what) {
  throw ArtError(path + ":" + std::to_string(line) + ": " + what);
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ArtError(path + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines that carry content: comments and empty lines dropped, trailing
// blanks and carriage returns cut so editors on any system agree.
std::vector<Line> contentLines(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    // Trimming comes before the empty test, so a line of blanks alone is skipped too. Leading
    // blanks stay, so an indented '#' does not start a comment.
    while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t')) {
      raw.pop_back();
    }
    if (raw.empty() || raw.front() == '#') continue;
    lines.push_back({number, raw});
  }
  return lines;
}

int colourOf(char pixel) {
  switch (pixel) {
    case '.':
      return 0;
    case 'c':
      return 1;
    case 'm':
      return 2;
    case 'w':
      return 3;
    default:
      return -1;
  }
}

// The cast keeps bytes above 127 from showing as negative where char is signed: byte 0xE9 reads
// "code 233", not "code -23".
std::string shown(char c) {
  if (c >= 32 && c < 127) return std::string("'") + c + "'";
  return "code " + std::to_string(static_cast<unsigned char>(c));
}

}  // namespace

ArtPicture parsePicture(const std::string& path, const std::string& text) {
  ArtPicture picture;
  int first_line = 0;
  for (const Line& line : contentLines(text)) {
    // No rows yet means this is the first content line, which sets the width for the rest.
    if (picture.rows.empty()) {
      picture.width_px = static_cast<int>(line.text.size());
      first_line = line.number;
    } else if (static_cast<int>(line.text.size()) != picture.width_px) {
      fail(path, line.number,
           "row is " + std::to_string(line.text.size()) + " pixels wide, the first row (line " +
               std::to_string(first_line) + ") is " + std::to_string(picture.width_px));
    }
    std::vector<std::uint8_t> row;
    for (std::size_t x = 0; x < line.text.size(); ++x) {
      const int colour = colourOf(line.text[x]);
      if (colour < 0) {
        fail(path, line.number,
             "bad pixel " + shown(line.text[x]) + " in column " + std::to_string(x + 1) +
                 " (use . c m w)");
      }
      row.push_back(static_cast<std::uint8_t>(colour));
    }
    picture.rows.push_back(std::move(row));
  }
  if (picture.rows.empty()) throw ArtError(path + ": holds no picture rows");
  return picture;
}

ArtPicture readPicture(const std::string& path) {
  return parsePicture(path, readWhole(path));
}

Font parseFont(const std::string& path, const std::string& text) {
  Font font{};
  std::array<int, kLastGlyph - kFirstGlyph + 1> defined_at{};
  const std::vector<Line> lines = contentLines(text);
  for (std::size_t i = 0; i < lines.size();) {
    const Line& label = lines[i];
    std::istringstream words(label.text);
    std::string keyword;
    int code = -1;
    if (!(words >> keyword >> code) || keyword != "char") {
      fail(path, label.number, "expected a glyph label 'char CODE'");
    }
    if (code < kFirstGlyph || code > kLastGlyph ||
        (code > kLastRequiredGlyph && code < kFirstUpperGlyph)) {
      fail(path, label.number,
           "character code " + std::to_string(code) + " is not in 32..126 or 128..255");
    }
    const std::size_t slot = static_cast<std::size_t>(code - kFirstGlyph);
    if (defined_at[slot] != 0) {
      fail(path, label.number,
           "character " + std::to_string(code) + " already drawn at line " +
               std::to_string(defined_at[slot]));
    }
    defined_at[slot] = label.number;
    ++i;
    for (std::size_t y = 0; y < 8; ++y, ++i) {
      if (i >= lines.size() || lines[i].text.rfind("char", 0) == 0) {
        fail(path, label.number,
             "glyph of character " + std::to_string(code) + " has " + std::to_string(y) +
                 " rows, needs 8");
      }
      const Line& row = lines[i];
      if (row.text.size() != 8) {
        fail(path, row.number,
             "glyph row is " + std::to_string(row.text.size()) + " pixels wide, needs 8");
      }
      std::uint8_t bits = 0;
      for (std::size_t x = 0; x < 8; ++x) {
        const char pixel = row.text[x];
        if (pixel != '.' && pixel != 'w') {
          fail(path, row.number,
               "bad pixel " + shown(pixel) + " in column " + std::to_string(x + 1) + " (use . w)");
        }
        if (pixel == 'w') bits = static_cast<std::uint8_t>(bits | (0x80u >> x));
      }
      font[slot][y] = bits;
    }
  }
  for (std::size_t slot = 0; slot <= kLastRequiredGlyph - kFirstGlyph; ++slot) {
    if (defined_at[slot] == 0) {
      throw ArtError(path + ": no glyph for character " + std::to_string(slot + kFirstGlyph));
    }
  }
  return font;
}

Font readFont(const std::string& path) {
  return parseFont(path, readWhole(path));
}

}  // namespace slate::assetc

// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's pictures against the places the programs draw them.
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "common/text/code_page.h"
#include "support/pixel_probe.h"

namespace slate {
namespace {

using test::PicturePixels;
using test::readPicture;

struct PictureLimit {
  const char* name;
  std::span<const std::int16_t> (*picture)();
  std::size_t item_words;  // its item in the shared state block
  int max_width_px;
  int max_rows;
};

// Title: at (10, 6) in the game whose lower screen is cleared from row 64.
// Heading: at (20, 10) it must end left of the SCORE box at x = 256, and it
// must end above the first question at text row 10 (y = 72).
// Continue: the strip (0, 177)-(319, 199) it is drawn in from (40, 177).
// Done: at (10, 86) it must stay left of the board, whose rule starts at x = 84.
// Side: the game's panel (230, 63)-(319, 153), drawn at (230, 90).
const PictureLimit kLimits[] = {
    {"title", assets::titlePicture, 501, 52, 58},
    {"heading", assets::headingPicture, 1001, 236, 62},
    {"continue", assets::continuePicture, 701, 240, 19},
    {"done", assets::donePicture, 801, 72, 88},
    {"side", assets::sidePicture, 801, 90, 63},
};

TEST(LauncherPictures, FitTheirItemsAndTheirPlaces) {
  for (const PictureLimit& limit : kLimits) {
    SCOPED_TRACE(limit.name);
    const auto words = limit.picture();
    const PicturePixels p = readPicture(words);
    EXPECT_EQ(words.size(), PicturePixels::wordsFor(p.width_px, p.rows));
    EXPECT_LE(words.size(), limit.item_words);
    EXPECT_LE(p.width_px, limit.max_width_px);
    EXPECT_LE(p.rows, limit.max_rows);
    int drawn = 0;
    for (auto c : p.colours) drawn += c != 0;
    EXPECT_GT(drawn, 100) << "looks empty";
  }
}

TEST(LauncherPictures, SideLeavesRoomForTheTutorsOptionLines) {
  // Drawn at (220, 100) before "3. Step-by-Step Problems" reaches x = 231 on
  // text row 16, and "How many problems?" on row 21 (y = 160).
  const PicturePixels p = readPicture(assets::sidePicture());
  for (int y = 0; y < p.rows; ++y) {
    for (int x = 0; x < p.width_px; ++x) {
      if (p.at(x, y) == 0) continue;
      EXPECT_GE(x, 12) << "pixel at " << x << "," << y;
      EXPECT_LT(100 + y, 160) << "pixel at " << x << "," << y;
    }
  }
}

// Pixels of the 4-connected non-black region around (x0, y0).
int strokeSize(const PicturePixels& p, int x0, int y0) {
  std::set<std::pair<int, int>> seen{{x0, y0}};
  std::queue<std::pair<int, int>> todo;
  todo.push({x0, y0});
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop();
    const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (auto [nx, ny] : next) {
      if (nx < 0 || ny < 0 || nx >= p.width_px || ny >= p.rows || p.at(nx, ny) == 0) continue;
      if (seen.insert({nx, ny}).second) todo.push({nx, ny});
    }
  }
  return static_cast<int>(seen.size());
}

TEST(DigitPictures, AreOneStrokeThroughBothFillPointsInsideTheirBox) {
  for (int d = 0; d <= 9; ++d) {
    SCOPED_TRACE("digit " + std::to_string(d));
    const auto words = assets::digitPicture(d);
    EXPECT_LE(words.size(), d == 9 ? 43U : 31U);
    const PicturePixels p = readPicture(words);
    ASSERT_LE(p.width_px, 11);
    ASSERT_LE(p.rows, 14);
    ASSERT_GT(p.width_px, 5);
    ASSERT_GT(p.rows, 3);
    EXPECT_NE(p.at(4, 3), 0);
    EXPECT_NE(p.at(5, 3), 0);
    int drawn = 0;
    std::set<int> colours;
    for (auto c : p.colours) {
      drawn += c != 0;
      if (c != 0) colours.insert(c);
    }
    EXPECT_EQ(strokeSize(p, 4, 3), drawn) << "stroke is not one connected shape";
    // Drawn in magenta: the fills that turn a digit white (3) or mark it cyan
    // (1) then always change its colour.
    EXPECT_EQ(colours, std::set<int>{2});
  }
}

TEST(DigitPictures, AreDistinct) {
  std::set<std::vector<std::uint8_t>> seen;
  for (int d = 0; d <= 9; ++d) seen.insert(readPicture(assets::digitPicture(d)).colours);
  EXPECT_EQ(seen.size(), 10U);
  EXPECT_TRUE(assets::digitPicture(10).empty());
  EXPECT_TRUE(assets::digitPicture(-1).empty());
}

TEST(ObjectPictures, StayInsideTheFrameOfTheirCell) {
  std::set<std::vector<std::uint8_t>> seen;
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE("object " + std::to_string(n));
    const auto words = assets::objectPicture(n);
    EXPECT_LE(words.size(), n == 5 ? 141U : 131U);
    const PicturePixels p = readPicture(words);
    EXPECT_LE(p.width_px, 32);
    EXPECT_LE(p.rows, 25);
    int drawn = 0;
    for (int y = 0; y < p.rows; ++y) {
      for (int x = 0; x < p.width_px; ++x) {
        if (p.at(x, y) == 0) continue;
        ++drawn;
        // The empty frame is the outline (1, 1)-(29, 24) of the cell.
        EXPECT_TRUE(x >= 2 && x <= 28 && y >= 2 && y <= 23) << "pixel at " << x << "," << y;
      }
    }
    EXPECT_GT(drawn, 60);
    seen.insert(p.colours);
  }
  EXPECT_EQ(seen.size(), 7U);
  EXPECT_TRUE(assets::objectPicture(0).empty());
  EXPECT_TRUE(assets::objectPicture(8).empty());
}

struct BannerCase {
  const char* name;
  std::span<const std::int16_t> (*values)();
  int width_px;
  int rows;
  std::size_t first_word;
  std::size_t value_count;
  std::set<int> colours;  // exactly the colours that occur, black aside
  int min_x, max_x;       // where the drawing may lie
};

const BannerCase kBanners[] = {
    {"factpage", assets::factpageBannerValues, 240, 21, 32, 570, {1, 2, 3}, 0, 239},
    {"gridpage", assets::gridpageBannerValues, 236, 21, 32, 560, {1, 2, 3}, 2, 234},
    {"quizzer", assets::quizzerBannerValues, 232, 16, 31, 406, {1, 2}, 0, 231},
};

TEST(Banners, RebuiltAsTheProgramsDoShowTheirWordsWithinTheirRows) {
  for (const BannerCase& banner : kBanners) {
    SCOPED_TRACE(banner.name);
    const auto values = banner.values();
    ASSERT_EQ(values.size(), banner.value_count);
    // The programs' build: header, a zeroed first row, the values, zeros.
    std::vector<std::int16_t> words(1001, 0);
    words[0] = static_cast<std::int16_t>(2 * banner.width_px);
    words[1] = static_cast<std::int16_t>(banner.rows);
    std::copy(values.begin(), values.end(), words.begin() + banner.first_word);
    const PicturePixels p = readPicture(words);

    std::set<int> colours;
    int min_y = p.rows, max_y = -1, min_x = p.width_px, max_x = -1;
    for (int y = 0; y < p.rows; ++y) {
      for (int x = 0; x < p.width_px; ++x) {
        if (p.at(x, y) == 0) continue;
        colours.insert(p.at(x, y));
        min_y = std::min(min_y, y), max_y = std::max(max_y, y);
        min_x = std::min(min_x, x), max_x = std::max(max_x, x);
      }
    }
    EXPECT_EQ(colours, banner.colours);
    EXPECT_GE(min_y, 1) << "first row must be blank";
    EXPECT_LE(max_y, p.rows - 2) << "last row must be blank";
    EXPECT_GE(min_x, banner.min_x);
    EXPECT_LE(max_x, banner.max_x);
    EXPECT_GT(max_x - min_x, p.width_px * 3 / 4) << "words should run across the banner";
    // The words after the last pixel row's place are the program's zeros.
    const std::size_t row_bytes = static_cast<std::size_t>((banner.width_px + 3) / 4);
    const std::size_t end_byte = row_bytes * static_cast<std::size_t>(banner.rows - 1);
    EXPECT_GE(2 * (banner.first_word + banner.value_count), end_byte);
  }
}

TEST(Font, HasADistinctGlyphForEveryPrintableCharacterAndAccentedLetter) {
  std::set<std::array<std::uint8_t, 8>> seen;
  std::vector<int> drawn;
  for (int c = 33; c <= 126; ++c) drawn.push_back(c);
  for (int c = 128; c <= 255; ++c) {
    if (isCodePageLetter(static_cast<unsigned char>(c))) drawn.push_back(c);
  }
  ASSERT_EQ(drawn.size(), 94u + 34u);
  for (const int c : drawn) {
    SCOPED_TRACE("character " + codePageToUtf8(std::string(1, static_cast<char>(c))));
    const auto& glyph = assets::glyph(static_cast<unsigned char>(c));
    EXPECT_NE(glyph, (std::array<std::uint8_t, 8>{})) << "blank";
    EXPECT_TRUE(seen.insert(glyph).second) << "same as another character";
    if (c != '_') {
      std::uint8_t columns = 0;
      for (auto row : glyph) columns = static_cast<std::uint8_t>(columns | row);
      EXPECT_EQ(columns & 1, 0) << "the right column stays empty so letters never touch";
    }
  }
  EXPECT_EQ(assets::glyph(' '), (std::array<std::uint8_t, 8>{}));
  EXPECT_EQ(assets::glyph(7), (std::array<std::uint8_t, 8>{}));
  EXPECT_EQ(assets::glyph(127), (std::array<std::uint8_t, 8>{}));
  // The signs, Greek letters and box drawing of the upper half stay blank.
  for (int c = 128; c <= 255; ++c) {
    if (isCodePageLetter(static_cast<unsigned char>(c))) continue;
    EXPECT_EQ(assets::glyph(static_cast<unsigned char>(c)), (std::array<std::uint8_t, 8>{}))
        << "code " << c;
  }
}

TEST(Font, DrawsAnAccentedLetterAsItsPlainLetterUnderItsAccent) {
  // The body of e is rows 2..6 of its own glyph; the diaeresis and the acute
  // are above it, in rows 0 and 1.
  const auto& e = assets::glyph('e');
  for (const int accented : {0x89, 0x82, 0x88, 0x8A}) {
    SCOPED_TRACE("code " + std::to_string(accented));
    const auto& glyph = assets::glyph(static_cast<unsigned char>(accented));
    EXPECT_TRUE(std::equal(e.begin() + 2, e.end(), glyph.begin() + 2));
    EXPECT_NE(glyph[0], 0);
  }
  EXPECT_EQ(assets::glyph(0x89)[0], 0x48);  // the two dots of e with diaeresis
}

TEST(Font, DrawsTheCapitalAAsItsArtShowsIt) {
  // Guards the bit order: bit 7 is the leftmost pixel, row 0 the top.
  const std::array<std::uint8_t, 8> a = {0x38, 0x44, 0x82, 0x82, 0xFE, 0x82, 0x82, 0x00};
  EXPECT_EQ(assets::glyph('A'), a);
}

}  // namespace
}  // namespace slate

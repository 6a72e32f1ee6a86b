// SPDX-License-Identifier: GPL-3.0-or-later
// The picture array: its byte order, capture, and drawing by xor or copy.
#include "common/platform/picture.h"

#include <gtest/gtest.h>

#include "common/platform/screen.h"
#include "platform/counting_listener.h"
#include "support/pixel_probe.h"

namespace slate {
namespace {

// A 3 x 2 picture by hand: rows (1 2 3) and (3 0 1), one byte a row,
// 01 10 11 00 = 0x6C and 11 00 01 00 = 0xC4, the first row in the low byte.
const std::vector<std::int16_t> kHandMade{6, 2, static_cast<std::int16_t>(0xC46C)};

TEST(PictureFormat, ByteOrderOfAHandMadePicture) {
  // The first word gives the width in bits, two per pixel, so 6 means 3 pixels. The second is the
  // row count.
  EXPECT_EQ(pictureWidth_px(kHandMade), 3);
  EXPECT_EQ(pictureRows(kHandMade), 2);
  EXPECT_EQ(pictureByte(kHandMade, 0), 0x6C);
  EXPECT_EQ(pictureByte(kHandMade, 1), 0xC4);
  EXPECT_EQ(pictureByte(kHandMade, 2), 0);  // past the array

  const int expected[2][3] = {{1, 2, 3}, {3, 0, 1}};
  Screen screen;
  screen.drawPicture(10, 20, kHandMade, DrawMode::Copy);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(picturePixel(kHandMade, x, y), expected[y][x]) << x << "," << y;
      EXPECT_EQ(screen.pixel(10 + x, 20 + y), expected[y][x]) << x << "," << y;
    }
  }
  EXPECT_EQ(test::litPixels(screen).size(), 5u);

  const std::uint8_t colours[] = {1, 2, 3, 3, 0, 1};
  EXPECT_EQ(makePicture(3, 2, colours), kHandMade);
}

TEST(PictureFormat, RowsArePaddedToABytePacked) {
  // 5 wide: two bytes a row, and rows follow each other without word padding.
  std::vector<std::uint8_t> colours(5 * 3, 0);
  colours[4] = 2;       // row 0, last pixel: byte 1, high bits
  colours[5 + 0] = 3;   // row 1, first pixel: byte 2
  colours[10 + 4] = 1;  // row 2, last pixel: byte 5
  const auto picture = makePicture(5, 3, colours);
  // Three rows of 2 bytes fill 3 words after the 2 header words. Even bytes go into a word's low
  // half and odd ones into its high half: byte 1 has colour 2 in its top bits, 0x80, so the word
  // is 0x8000, while byte 2 is 0xC0 in the low half of the next.
  ASSERT_EQ(picture.size(), 5u);
  EXPECT_EQ(picture[2], static_cast<std::int16_t>(0x8000));
  EXPECT_EQ(picture[3], 0xC0);
  EXPECT_EQ(picture[4], static_cast<std::int16_t>(0x4000));
}

TEST(PictureFormat, SizesInWords) {
  struct Case {
    int width_px, rows, rowBytes, words;
  };
  // A row takes a quarter of its width in bytes, rounded up, and the data is rounded up to whole
  // words once, after all rows: 11 x 14 is 3 * 14 = 42 bytes or 21 words, plus 2 for the header,
  // 23.
  const Case cases[] = {{0, 0, 0, 2},    {3, 2, 1, 3},     {4, 1, 1, 3},        {5, 3, 2, 5},
                        {11, 14, 3, 23}, {32, 25, 8, 102}, {320, 200, 80, 8002}};
  for (const Case& c : cases) {
    EXPECT_EQ(pictureRowBytes(c.width_px), c.rowBytes) << c.width_px;
    EXPECT_EQ(pictureWords(c.width_px, c.rows), c.words) << c.width_px << "x" << c.rows;
  }
}

// A busy background: stripes in every colour.
Screen stripes() {
  Screen screen;
  for (int y = 0; y < kScreenHeight_px; ++y) screen.line(0, y, 319, y, y % 4);
  for (int x = 0; x < kScreenWidth_px; x += 3) screen.line(x, 0, x, 199, x % 4);
  return screen;
}

TEST(PictureCapture, HeaderAndRoundTrip) {
  const Screen source = stripes();
  // Both corners belong to the picture: x 3 to 15 is 13 pixels, stored as 26 bits, and y 5 to 11
  // is 7 rows.
  std::vector<std::int16_t> picture(pictureWords(13, 7));
  source.capture(15, 11, 3, 5, picture);  // corners in either order
  EXPECT_EQ(picture[0], 26);
  EXPECT_EQ(picture[1], 7);

  Screen copy;
  copy.drawPicture(3, 5, picture, DrawMode::Copy);
  for (int y = 0; y < kScreenHeight_px; ++y) {
    for (int x = 0; x < kScreenWidth_px; ++x) {
      const bool inside = x >= 3 && x <= 15 && y >= 5 && y <= 11;
      ASSERT_EQ(copy.pixel(x, y), inside ? source.pixel(x, y) : 0) << x << "," << y;
    }
  }
}

TEST(PictureCapture, OffScreenPixelsReadAsZero) {
  Screen screen;
  screen.fillBox(0, 0, 319, 199, 3);
  std::vector<std::int16_t> picture(pictureWords(4, 4));
  // The picture keeps its full 4 x 4 size although only 2 x 2 of it lies on the screen: picture
  // pixel (2, 2) is screen pixel (0, 0).
  screen.capture(-2, -2, 1, 1, picture);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(picturePixel(picture, x, y), x >= 2 && y >= 2 ? 3 : 0) << x << "," << y;
    }
  }
}

TEST(PictureCapture, WritesNoFurtherThanTheArray) {
  const Screen screen = stripes();
  std::vector<std::int16_t> words(20, 0x5A5A);
  // A 16 x 16 picture needs 2 + 32 = 34 words but gets 5. The header still gives the full size,
  // and the 0x5A5A marks behind the span would show a write beyond it.
  screen.capture(0, 0, 15, 15, std::span(words).first(5));
  EXPECT_EQ(words[0], 32);
  EXPECT_EQ(words[1], 16);
  for (std::size_t i = 5; i < words.size(); ++i) EXPECT_EQ(words[i], 0x5A5A) << i;

  std::vector<std::int16_t> exact(pictureWords(3, 1) + 1, 0x5A5A);
  screen.capture(0, 1, 2, 1, exact);  // one byte: the word's high byte is cleared
  EXPECT_EQ(exact[2] & 0xFF00, 0);
  EXPECT_EQ(exact.back(), 0x5A5A);
}

TEST(PictureDraw, XorTwiceRestoresAndCopyWritesColourZero) {
  const std::uint8_t colours[] = {0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 3, 3};
  const auto picture = makePicture(4, 3, colours);

  Screen screen = stripes();
  const auto before = screen.pixels();
  screen.drawPicture(100, 50, picture, DrawMode::Xor);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(screen.pixel(100 + x, 50 + y),
                before[(50 + y) * kScreenWidth_px + 100 + x] ^ colours[y * 4 + x]);
    }
  }
  screen.drawPicture(100, 50, picture, DrawMode::Xor);
  EXPECT_EQ(screen.pixels(), before);

  // On a screen full of colour 3 a 0 can come only from the picture, which has four of them. Copy
  // must not treat colour 0 as transparent.
  screen.fillBox(0, 0, 319, 199, 3);
  screen.drawPicture(100, 50, picture, DrawMode::Copy);
  EXPECT_EQ(screen.pixel(100, 50), 0);
  EXPECT_EQ(screen.pixel(100, 52), 0);
  EXPECT_EQ(screen.pixel(99, 50), 3);
  EXPECT_EQ(test::countColour(screen, 0), 4);
}

TEST(PictureDraw, ClippedAtEveryEdge) {
  std::vector<std::uint8_t> colours(6 * 5);
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = static_cast<std::uint8_t>(1 + i % 3);
  const auto picture = makePicture(6, 5, colours);
  const test::Coord corners[] = {{-3, 50}, {317, 50}, {50, -2}, {50, 197}, {-3, -2},   {317, 197},
                                 {-6, 0},  {320, 0},  {0, -5},  {0, 200},  {-40000, 0}};
  for (const auto& [left, top] : corners) {
    Screen screen;
    screen.drawPicture(left, top, picture, DrawMode::Copy);
    int shown = 0;
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 6; ++x) {
        const int sx = left + x, sy = top + y;
        if (sx < 0 || sy < 0 || sx >= kScreenWidth_px || sy >= kScreenHeight_px) continue;
        EXPECT_EQ(screen.pixel(sx, sy), colours[y * 6 + x]) << left << "," << top;
        ++shown;
      }
    }
    EXPECT_EQ(static_cast<int>(test::litPixels(screen).size()), shown) << left << "," << top;
  }
}

TEST(PictureDraw, ShortOrEmptyArrays) {
  // The header claims 8 x 2 but the data stops after the first byte.
  const std::vector<std::int16_t> cut{16, 2, static_cast<std::int16_t>(0xFFFF)};
  Screen screen;
  // The one data word covers row 0, 8 pixels of colour 3. Row 1 has no data and must light
  // nothing.
  screen.drawPicture(0, 0, std::span(cut).first(3), DrawMode::Copy);
  EXPECT_EQ(test::litPixels(screen).size(), 8u);  // two bytes of 4 pixels

  test::CountingListener listener;
  Screen blank;
  blank.setListener(&listener);
  // No header at all, then a zero or negative width or row count. The -1 has every bit set, so
  // drawing it would show as lit pixels.
  const std::vector<std::int16_t> empties[] = {
      {}, {0, 5, -1}, {8, 0, -1}, {-8, 2, -1}, {8, -2, -1}};
  for (const auto& empty : empties) blank.drawPicture(0, 0, empty, DrawMode::Copy);
  EXPECT_TRUE(test::litPixels(blank).empty());
  EXPECT_EQ(listener.changes, 0);
}

}  // namespace
}  // namespace slate

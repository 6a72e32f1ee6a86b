// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/picture.h"

#include <cstddef>

namespace slate {

int pictureWidth_px(std::span<const std::int16_t> picture) {
  if (picture.empty() || picture[0] <= 0) return 0;
  return picture[0] / 2;
}

int pictureRows(std::span<const std::int16_t> picture) {
  if (picture.size() < 2 || picture[1] <= 0) return 0;
  return picture[1];
}

// Rounds up to whole bytes: 5 pixels take 2.
int pictureRowBytes(int width_px) {
  return width_px > 0 ? (width_px + 3) / 4 : 0;
}

int pictureWords(int width_px, int rows) {
  const int bytes = rows > 0 ? pictureRowBytes(width_px) * rows : 0;
  // An odd byte count still takes a whole last word: 4 pixels by 3 rows is 3 bytes, so 2 + 2
  // words.
  return 2 + (bytes + 1) / 2;
}

std::uint8_t pictureByte(std::span<const std::int16_t> picture, int index) {
  if (index < 0) return 0;
  const std::size_t word = 2 + static_cast<std::size_t>(index) / 2;
  if (word >= picture.size()) return 0;
  const auto bits = static_cast<std::uint16_t>(picture[word]);
  // Low byte first: even bytes sit in the low half of their word.
  return static_cast<std::uint8_t>(index % 2 == 0 ? bits & 0xFF : bits >> 8);
}

int picturePixel(std::span<const std::int16_t> picture, int x, int y) {
  const int width = pictureWidth_px(picture);
  if (x < 0 || y < 0 || x >= width || y >= pictureRows(picture)) return 0;
  const std::uint8_t byte = pictureByte(picture, pictureRowBytes(width) * y + x / 4);
  return (byte >> (6 - 2 * (x % 4))) & 3;
}

std::vector<std::int16_t> makePicture(int width_px, int rows,
                                      std::span<const std::uint8_t> colours) {
  if (width_px < 0) width_px = 0;
  if (rows < 0) rows = 0;
  std::vector<std::uint16_t> words(static_cast<std::size_t>(pictureWords(width_px, rows)), 0);
  words[0] = static_cast<std::uint16_t>(2 * width_px);
  words[1] = static_cast<std::uint16_t>(rows);
  const int rowBytes = pictureRowBytes(width_px);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width_px; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width_px + x;
      // Missing colours count as 0.
      const int colour = i < colours.size() ? colours[i] & 3 : 0;
      const int byte = rowBytes * y + x / 4;
      // Pixel 5 of row 0 lies in byte 1, the high half of word 2, so its shift is 4 + 8 = 12.
      const int shift = 6 - 2 * (x % 4) + (byte % 2 == 0 ? 0 : 8);
      words[2 + byte / 2] |= static_cast<std::uint16_t>(colour << shift);
    }
  }
  return {words.begin(), words.end()};
}

}  // namespace slate

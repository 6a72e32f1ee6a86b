// Reads a picture array back into pixels, written from the format's
// definition alone so that it checks the compiler rather than repeats it.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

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

}  // namespace slate::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The picture array: 16-bit words; word 0 the width in bits (2 x pixels),
// word 1 the rows, then the rows top down, 2 bits a pixel, leftmost pixel in
// the high bits, each row padded to a byte, low byte first in a word.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace slate {

int pictureWidth_px(std::span<const std::int16_t> picture);
int pictureRows(std::span<const std::int16_t> picture);
int pictureRowBytes(int width_px);
// Words needed for a picture of that size, header included.
int pictureWords(int width_px, int rows);
// Byte i of the pixel data (after the two header words); 0 past the array.
std::uint8_t pictureByte(std::span<const std::int16_t> picture, int index);
// Colour 0..3 of the picture pixel; 0 outside the picture or the array.
int picturePixel(std::span<const std::int16_t> picture, int x, int y);
// Builds a picture from colours given row by row (width_px * rows values).
std::vector<std::int16_t> makePicture(int width_px, int rows,
                                      std::span<const std::uint8_t> colours);

}  // namespace slate

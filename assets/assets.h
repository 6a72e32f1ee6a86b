// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and the font, compiled at build time from the text art in this
// folder (one character a pixel: '.' colour 0, 'c' cyan, 'm' magenta,
// 'w' white). Pictures come in the picture array format, header included.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace slate::assets {

// Rows top down of the 8 x 8 glyph of a code page character (bit 7 the
// leftmost pixel): every one 32..126 and the accented letters above 127;
// a blank glyph for any other character.
const std::array<std::uint8_t, 8>& glyph(unsigned char c);

// The launcher's pictures (each fits its item of the shared state block).
std::span<const std::int16_t> titlePicture();
std::span<const std::int16_t> headingPicture();
std::span<const std::int16_t> continuePicture();
std::span<const std::int16_t> donePicture();
std::span<const std::int16_t> sidePicture();
std::span<const std::int16_t> digitPicture(int digit);    // 0..9
std::span<const std::int16_t> objectPicture(int number);  // 1..7

// The programs' stored banner values: the words of the whole banner picture
// that the programs copy in after its blank first row.
std::span<const std::int16_t> factpageBannerValues();  // 240 x 21: words 32..601
std::span<const std::int16_t> gridpageBannerValues();  // 236 x 21: words 32..591
std::span<const std::int16_t> quizzerBannerValues();   // 232 x 16: words 31..436

}  // namespace slate::assets

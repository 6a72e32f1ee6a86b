// SPDX-License-Identifier: GPL-3.0-or-later
// The colours the window and the snapshots show: black, cyan, magenta, white.
#pragma once

#include <array>
#include <cstdint>

namespace slate {

struct Rgb {
  std::uint8_t r, g, b;
};

inline constexpr std::array<Rgb, 4> kPalette{{
    {0x00, 0x00, 0x00},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// Packs pixels into the picture array format: word 0 the width in bits,
// word 1 the rows, then the rows top down at 2 bits a pixel (leftmost in the
// high bits), each row padded to a byte, bytes taken low byte first.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetc/art_reader.h"

namespace slate::assetc {

std::vector<std::int16_t> packPicture(const ArtPicture& picture);

}  // namespace slate::assetc

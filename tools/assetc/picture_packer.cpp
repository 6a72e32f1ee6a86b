// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetc/picture_packer.h"

#include "common/platform/picture.h"

namespace slate::assetc {

std::vector<std::int16_t> packPicture(const ArtPicture& picture) {
  // The same packing the platform uses, so art and screen cannot disagree.
  std::vector<std::uint8_t> colours;
  for (const auto& row : picture.rows) colours.insert(colours.end(), row.begin(), row.end());
  return makePicture(picture.width_px, static_cast<int>(picture.rows.size()), colours);
}

}  // namespace slate::assetc

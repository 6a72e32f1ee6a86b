#include "tools/assetc/picture_packer.h"

namespace slate::assetc {

std::vector<std::int16_t> packPicture(const ArtPicture& picture) {
  std::vector<std::uint8_t> bytes;
  for (const auto& row : picture.rows) {
    const std::size_t row_bytes = (row.size() + 3) / 4;
    const std::size_t start = bytes.size();
    bytes.resize(start + row_bytes, 0);
    for (std::size_t x = 0; x < row.size(); ++x) {
      const unsigned shift = 6 - 2 * static_cast<unsigned>(x % 4);
      bytes[start + x / 4] = static_cast<std::uint8_t>(bytes[start + x / 4] | (row[x] << shift));
    }
  }
  if (bytes.size() % 2 != 0) bytes.push_back(0);

  std::vector<std::int16_t> words;
  words.push_back(static_cast<std::int16_t>(2 * picture.width_px));
  words.push_back(static_cast<std::int16_t>(picture.rows.size()));
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const auto word = static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8));
    words.push_back(static_cast<std::int16_t>(word));
  }
  return words;
}

}  // namespace slate::assetc

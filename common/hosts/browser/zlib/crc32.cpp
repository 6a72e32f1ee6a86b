// SPDX-License-Identifier: GPL-3.0-or-later
// zlib's checksum as the block's encoding uses it, for the browser module.
#include <zlib.h>

extern "C" uLong crc32(uLong crc, const Bytef* bytes, uInt length) {
  crc = ~crc & 0xFFFFFFFFu;
  for (uInt i = 0; i < length; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc & 0xFFFFFFFFu;
}

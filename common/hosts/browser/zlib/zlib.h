// SPDX-License-Identifier: GPL-3.0-or-later
// The one zlib routine the core uses, for the browser module (emscripten
// has zlib only as a port it would download): the block's checksum,
// defined in crc32.cpp beside this header.
#pragma once

typedef unsigned char Bytef;
typedef unsigned int uInt;
typedef unsigned long uLong;
#define Z_NULL 0

#ifdef __cplusplus
extern "C" {
#endif
uLong crc32(uLong crc, const Bytef* bytes, uInt length);
#ifdef __cplusplus
}
#endif

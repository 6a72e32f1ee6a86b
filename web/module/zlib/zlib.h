// The one zlib routine the core uses, for the browser module (which has no
// zlib): the block file's checksum, defined in web/host/core_links.cpp.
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

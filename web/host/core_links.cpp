// What the core and the runner link that has no place in a browser: the
// other hosts (the page makes its own), and zlib's checksum of the block
// file, which a run in one module never writes or reads.
#include <zlib.h>

#include "common/hosts/headless/headless_host.h"
#include "common/hosts/sdl/sdl_host.h"
#include "common/platform/errors.h"

namespace slate {

std::unique_ptr<Host> makeSdlHost(std::string_view) {
  throw PlatformError("the page has only the browser host");
}

std::unique_ptr<Host> makeHeadlessHost(std::string_view) {
  throw PlatformError("the page has only the browser host");
}

}  // namespace slate

extern "C" uLong crc32(uLong crc, const Bytef* bytes, uInt length) {
  crc = ~crc & 0xFFFFFFFFu;
  for (uInt i = 0; i < length; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc & 0xFFFFFFFFu;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The shared state block reader and re-encoder. Any bytes: decoding either
// refuses them with a reason or gives a block that encodes back to exactly
// the same bytes. A second pass puts a correct checksum on the mutated body,
// so the fuzzer reaches past the checksum into whole blocks too.
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/state/state_file.h"
#include "fuzz/fuzz_check.h"

namespace {

void check(std::string_view bytes) {
  auto state = std::make_unique<slate::SharedState>();
  std::string problem;
  if (!slate::decodeState(bytes, *state, problem)) {
    FUZZ_CHECK(!problem.empty());
    return;
  }
  const std::string again = slate::encodeState(*state);
  FUZZ_CHECK(again == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);
  if (size >= 4) {
    std::string sealed(bytes.substr(0, size - 4));
    const auto crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(sealed.data()), static_cast<uInt>(sealed.size())));
    for (int shift = 0; shift < 32; shift += 8) sealed.push_back(static_cast<char>(crc >> shift));
    check(sealed);
  }
  return 0;
}

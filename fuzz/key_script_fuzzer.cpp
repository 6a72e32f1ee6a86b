// The headless host's key script reader and writer. Any text: reading either
// refuses it with a reason or gives keys whose written-back script (from any
// key on, with any part of the first wait still to come) reads back as the
// same keys with the same waits.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/hosts/headless/key_script.h"
#include "common/platform/errors.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<slate::ScriptKey> keys;
  try {
    keys = slate::parseKeyTokens(slate::splitKeyTokens(text), "fuzz");
  } catch (const slate::PlatformError& error) {
    FUZZ_CHECK(std::string_view(error.what()).starts_with("key script fuzz: "));
    return 0;
  }
  for (const slate::ScriptKey& key : keys) {
    FUZZ_CHECK(!key.key.empty());
    FUZZ_CHECK(key.delay_s >= 0 && key.delay_s <= slate::kMaxSeconds);
  }
  const std::size_t from = keys.empty() ? 0 : size % keys.size();
  const std::span<const slate::ScriptKey> rest(keys.begin() + static_cast<std::ptrdiff_t>(from),
                                               keys.end());
  // As a chain writes it: part of the first key's wait may already be over.
  const double firstDelay_s = rest.empty() ? 0 : rest[0].delay_s * (size % 3) / 2;
  const std::string written = slate::formatKeyScript(rest, firstDelay_s);
  std::vector<slate::ScriptKey> again;
  try {
    again = slate::parseKeyTokens(slate::splitKeyTokens(written), "fuzz");
  } catch (const slate::PlatformError& error) {
    std::fprintf(stderr, "written back: %s\nrefused: %s\n", written.c_str(), error.what());
    FUZZ_CHECK(!"a written-back script reads back");
  }
  FUZZ_CHECK(again.size() == rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    FUZZ_CHECK(again[i].key == rest[i].key);
    FUZZ_CHECK(again[i].token == rest[i].token);
    FUZZ_CHECK(again[i].delay_s == (i == 0 ? firstDelay_s : rest[i].delay_s));
  }
  return 0;
}

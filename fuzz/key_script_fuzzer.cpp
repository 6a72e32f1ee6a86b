// The headless host's key script reader and writer. Any text: reading either
// refuses it with a reason or gives keys whose written-back script (from any
// key on, with any part of the first wait still to come) reads back as the
// same keys with the same waits; and the compact list the host keeps reads
// as the token list does.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/hosts/headless/key_script.h"
#include "common/platform/errors.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  slate::KeyList keys;
  try {
    keys = slate::KeyList(std::string(text), "fuzz");
  } catch (const slate::PlatformError& error) {
    FUZZ_CHECK(std::string_view(error.what()).starts_with("key script fuzz: "));
    bool tokensRefused = false;
    try {
      slate::parseKeyTokens(slate::splitKeyTokens(text), "fuzz");
    } catch (const slate::PlatformError&) {
      tokensRefused = true;
    }
    FUZZ_CHECK(tokensRefused);
    return 0;
  }
  const std::vector<slate::ScriptKey> listed =
      slate::parseKeyTokens(slate::splitKeyTokens(text), "fuzz");
  FUZZ_CHECK(listed.size() == keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    FUZZ_CHECK(!keys.key(i).empty());
    FUZZ_CHECK(keys.delay_s(i) >= 0 && keys.delay_s(i) <= slate::kMaxSeconds);
    FUZZ_CHECK(listed[i].key == keys.key(i) && listed[i].token == keys.token(i) &&
               listed[i].delay_s == keys.delay_s(i));
  }
  const std::size_t from = keys.size() == 0 ? 0 : size % keys.size();
  // As a chain writes it: part of the first key's wait may already be over.
  const double firstDelay_s = from < keys.size() ? keys.delay_s(from) * (size % 3) / 2 : 0;
  const std::string written = keys.format(from, firstDelay_s);
  const std::span<const slate::ScriptKey> rest(listed.begin() + static_cast<std::ptrdiff_t>(from),
                                               listed.end());
  FUZZ_CHECK(written == slate::formatKeyScript(rest, firstDelay_s));
  slate::KeyList again;
  try {
    again = slate::KeyList(written, "fuzz");
  } catch (const slate::PlatformError& error) {
    std::fprintf(stderr, "written back: %s\nrefused: %s\n", written.c_str(), error.what());
    FUZZ_CHECK(false && "a written-back script reads back");
  }
  FUZZ_CHECK(again.size() == keys.size() - from);
  for (std::size_t i = 0; i < again.size(); ++i) {
    FUZZ_CHECK(again.key(i) == keys.key(from + i));
    FUZZ_CHECK(again.token(i) == keys.token(from + i));
    FUZZ_CHECK(again.delay_s(i) == (i == 0 ? firstDelay_s : keys.delay_s(from + i)));
  }
  return 0;
}

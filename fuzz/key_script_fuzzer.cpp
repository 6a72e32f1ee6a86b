// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host's key script reader and writer. Any text: the reader
// refuses it, with a reason, exactly when it holds a token that is neither
// a key nor a wait or waits past the limit; otherwise it holds, in order,
// one key for each token that names one (a character, a key's name, or one
// UTF-8 character of the code page); and the script written back (from
// any key on, with any part of the first wait still to come) reads back as
// the same keys with the same waits.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/hosts/headless/key_script.h"
#include "common/platform/errors.h"
#include "common/platform/keys.h"
#include "common/text/code_page.h"
#include "fuzz/fuzz_check.h"

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The text read here without the reader's help: the tokens that name keys,
// and whether there is reason to refuse it (a token that is neither a key
// nor a wait, or waits before one key that add up past the limit).
struct Reading {
  std::vector<std::string_view> keyTokens;
  bool faulty = false;
};

Reading readHere(std::string_view text) {
  Reading reading;
  double pending_s = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !isBlank(text[pos])) ++pos;
    const std::string_view token = text.substr(start, pos - start);
    double wait_s = 0;
    if (token.empty()) {
      continue;
    } else if (token.starts_with("wait:") && slate::parseSeconds(token.substr(5), wait_s)) {
      pending_s += wait_s;
      reading.faulty = reading.faulty || pending_s > slate::kMaxSeconds;
    } else if (token.size() == 1 || slate::keys::fromName(token) || slate::codePageByte(token)) {
      reading.keyTokens.push_back(token);
      pending_s = 0;
    } else {
      reading.faulty = true;
    }
  }
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  slate::KeyList keys;
  try {
    keys = slate::KeyList(std::string(text), "fuzz");
  } catch (const slate::PlatformError& error) {
    FUZZ_CHECK(std::string_view(error.what()).starts_with("key script fuzz: "));
    FUZZ_CHECK(readHere(text).faulty);
    return 0;
  }
  const Reading reading = readHere(text);
  FUZZ_CHECK(!reading.faulty);
  const std::vector<std::string_view>& tokens = reading.keyTokens;
  FUZZ_CHECK(tokens.size() == keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    FUZZ_CHECK(keys.token(i) == tokens[i]);
    // One byte is itself; a name its key; one UTF-8 character its code page byte.
    std::string expected(tokens[i]);
    if (tokens[i].size() > 1) {
      const auto named = slate::keys::fromName(tokens[i]);
      expected = named ? *named : std::string(1, slate::codePageByte(tokens[i]).value());
    }
    FUZZ_CHECK(keys.key(i) == expected);
    FUZZ_CHECK(keys.delay_s(i) >= 0 && keys.delay_s(i) <= slate::kMaxSeconds);
  }
  const std::size_t from = keys.size() == 0 ? 0 : size % keys.size();
  // As a chain writes it: part of the first key's wait may already be over.
  const double firstDelay_s = from < keys.size() ? keys.delay_s(from) * (size % 3) / 2 : 0;
  const std::string written = keys.format(from, firstDelay_s);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Key scripts of the headless host: whitespace-separated tokens, each one key
// (a character or a key name), with wait:S tokens delaying the next key by S
// seconds of virtual time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slate {

// The keys of a script as the headless host holds them, however long: the
// script's text once and where each key's token starts in it (4 bytes a
// key); a key's wait is read again from the wait tokens before it, which
// gives the same sum as when the script was first read.
class KeyList {
 public:
  KeyList() = default;
  // Throws PlatformError "key script SOURCE: unknown key 'TOKEN'" for a
  // token that is neither a key nor a valid wait, and one saying so when the
  // waits before one key add up past kMaxSeconds. Waits after the last key
  // are dropped.
  KeyList(std::string text, std::string_view source);

  std::size_t size() const { return starts_.size(); }
  std::string_view token(std::size_t i) const;
  // As the keyboard poll returns it.
  std::string key(std::size_t i) const;
  // Virtual time after the previous key was taken.
  double delay_s(std::size_t i) const;
  // The keys from `from` on as a script again, each key's waits merged into
  // one; firstDelay_s replaces the first one's (the part of its wait still
  // to come). "" when no key is left.
  std::string format(std::size_t from, double firstDelay_s) const;

 private:
  std::size_t tokenEnd(std::size_t start) const;

  std::string text_;
  std::vector<std::uint32_t> starts_;
};

// The one limit of virtual time: no clock setting, no wait (nor the waits
// before one key together) and no reading of the virtual clock passes it, so
// whatever a program hands on is taken by the next. Past far more than this
// the clock could no longer move by a fraction of a second.
inline constexpr double kMaxSeconds = 1e9;

// A decimal from 0 to kMaxSeconds such as "2", "0.5" or "36000.125"; false
// otherwise.
bool parseSeconds(std::string_view text, double& seconds);

// Seconds as the trace shows them: three decimals, trailing zeros and a
// trailing point removed ("36000", "36001.5", "36000.125").
std::string traceSeconds(double seconds);
// Seconds exactly enough to read back with parseSeconds.
std::string exactSeconds(double seconds);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/keys.h"

#include <array>
#include <charconv>

namespace slate::keys {

std::string extended(unsigned char scanCode) {
  // The braces build both characters; a C string would end at the NUL.
  return std::string{'\0', static_cast<char>(scanCode)};
}

namespace {

struct NamedKey {
  std::string_view name;
  char code;  // the character, or the scan code when extended
  bool isExtended;
};

constexpr std::array<NamedKey, 14> kNamedKeys{{
    {"space", ' ', false},
    {"esc", kEsc, false},
    {"enter", kEnter, false},
    {"bs", kBackspace, false},
    {"del", kDelete, false},
    {"tab", kTab, false},
    {"up", 72, true},
    {"down", 80, true},
    {"left", 75, true},
    {"right", 77, true},
    {"home", 71, true},
    {"end", 79, true},
    {"pgup", 73, true},
    {"pgdn", 81, true},
}};

constexpr unsigned char kInsScanCode = 82;
constexpr unsigned char kF1ScanCode = 59;

}  // namespace

std::optional<std::string> fromName(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.name != name) continue;
    if (key.isExtended) return extended(static_cast<unsigned char>(key.code));
    return std::string(1, key.code);
  }
  if (name == "ins") return extended(kInsScanCode);
  // The length and the check for '0' keep out "f" and "f01".
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' && name[1] != '0') {
    int number = 0;
    const char* last = name.data() + name.size();
    auto [end, error] = std::from_chars(name.data() + 1, last, number);
    if (error == std::errc{} && end == last && number >= 1 && number <= 10) {
      // The scan codes of f1 to f10 are consecutive: f10 gives 59 + 10 - 1 = 68.
      return extended(static_cast<unsigned char>(kF1ScanCode + number - 1));
    }
  }
  return std::nullopt;
}

}  // namespace slate::keys

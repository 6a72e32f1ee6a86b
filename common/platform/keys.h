// SPDX-License-Identifier: GPL-3.0-or-later
// Key codes as the programs see them: one character, or two (NUL and the old
// PC keyboard's scan code) for keys without a character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace slate::keys {

inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kDelete = 127;
inline const std::string kSpace = " ";

std::string extended(unsigned char scanCode);  // NUL + scan code

// Named keys of key scripts: space esc enter bs del tab up down left right
// home end pgup pgdn ins f1..f10. Returns nothing for an unknown name.
std::optional<std::string> fromName(std::string_view name);

}  // namespace slate::keys

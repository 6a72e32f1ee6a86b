// SPDX-License-Identifier: GPL-3.0-or-later
// Reading UTF-8 one character at a time, strictly: text from outside (a
// path, a setting, a file's bytes) may be anything, and what is not UTF-8
// must be told apart from what is.
#pragma once

#include <cstddef>
#include <string_view>

namespace slate {

struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;  // in bytes; 0 where the bytes are not UTF-8
};

// The character that starts at text[at] (at < text.size()). Length 0 for a
// stray continuation byte, a sequence cut short, an overlong form, a
// surrogate or a code past U+10FFFF.
Utf8Character utf8CharacterAt(std::string_view text, std::size_t at);

}  // namespace slate

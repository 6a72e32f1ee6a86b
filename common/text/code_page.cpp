// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text/code_page.h"

#include <array>

#include "common/text/utf8.h"

namespace slate {

namespace {

// Bytes 128 to 255.
constexpr std::array<char32_t, 128> kUpperHalf = {
    U'Ç', U'ü',      U'é',      U'â', U'ä', U'à', U'å',      U'ç',      U'ê', U'ë', U'è', U'ï',
    U'î', U'ì',      U'Ä',      U'Å', U'É', U'æ', U'Æ',      U'ô',      U'ö', U'ò', U'û', U'ù',
    U'ÿ', U'Ö',      U'Ü',      U'¢', U'£', U'¥', U'₧',      U'ƒ',      U'á', U'í', U'ó', U'ú',
    U'ñ', U'Ñ',      U'ª',      U'º', U'¿', U'⌐', U'¬',      U'½',      U'¼', U'¡', U'«', U'»',
    U'░', U'▒',      U'▓',      U'│', U'┤', U'╡', U'╢',      U'╖',      U'╕', U'╣', U'║', U'╗',
    U'╝', U'╜',      U'╛',      U'┐', U'└', U'┴', U'┬',      U'├',      U'─', U'┼', U'╞', U'╟',
    U'╚', U'╔',      U'╩',      U'╦', U'╠', U'═', U'╬',      U'╧',      U'╨', U'╤', U'╥', U'╙',
    U'╘', U'╒',      U'╓',      U'╫', U'╪', U'┘', U'┌',      U'█',      U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß',      U'Γ',      U'π', U'Σ', U'σ', U'\u00b5', U'τ',      U'Φ', U'Θ', U'Ω', U'δ',
    U'∞', U'φ',      U'ε',      U'∩', U'≡', U'±', U'≥',      U'≤',      U'⌠', U'⌡', U'÷', U'≈',
    U'°', U'\u2219', U'\u00b7', U'√', U'ⁿ', U'²', U'■',      U'\u00a0',
};

void appendUtf8(std::string& text, char32_t code) {
  const auto add = [&](char32_t bits) { text += static_cast<char>(bits); };
  if (code < 0x80) {
    add(code);
  } else if (code < 0x800) {
    add(0xC0 | (code >> 6));
    add(0x80 | (code & 0x3F));
  } else {
    // The table's characters are all in the first plane.
    add(0xE0 | (code >> 12));
    add(0x80 | ((code >> 6) & 0x3F));
    add(0x80 | (code & 0x3F));
  }
}

}  // namespace

char32_t codePageCharacter(unsigned char byte) {
  return byte < 128 ? char32_t{byte} : kUpperHalf[byte - 128u];
}

std::optional<char> codePageByte(std::string_view utf8Character) {
  if (utf8Character.empty()) return std::nullopt;
  const Utf8Character character = utf8CharacterAt(utf8Character, 0);
  if (character.length != utf8Character.size()) return std::nullopt;
  if (character.code < 128) return static_cast<char>(character.code);
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == character.code) return static_cast<char>(128 + i);
  }
  return std::nullopt;
}

std::string codePageText(std::string_view utf8) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = utf8CharacterAt(utf8, at).length;
    if (length == 0) {
      ++at;
      continue;
    }
    if (const auto byte = codePageByte(utf8.substr(at, length))) bytes += *byte;
    at += length;
  }
  return bytes;
}

std::string codePageToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) appendUtf8(text, codePageCharacter(static_cast<unsigned char>(c)));
  return text;
}

bool isCodePageLetter(unsigned char byte) {
  // Ç to Ü, á to Ñ, and ß.
  return (byte >= 0x80 && byte <= 0x9A) || (byte >= 0xA0 && byte <= 0xA5) || byte == 0xE1;
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text/error_text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "common/text/utf8.h"

namespace slate {

namespace {

struct CodeRange {
  char32_t first;
  char32_t last;
};

// Characters that are not printable text, beyond the controls below 128: the
// C1 controls (some terminals take U+009B as the start of a command), the
// format characters (the bidirectional controls, which reorder what a line
// seems to say, and the invisible ones), the line and paragraph separators.
constexpr CodeRange kUnprintable[] = {
    {0x0080, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},
    {0x2066, 0x206F},   {0xFDD0, 0xFDEF},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool isPrintable(char32_t code) {
  // U+FFFE and U+FFFF of every plane are no characters at all.
  if ((code & 0xFFFE) == 0xFFFE) return false;
  const auto* range = std::upper_bound(std::begin(kUnprintable), std::end(kUnprintable), code,
                                       [](char32_t c, const CodeRange& r) { return c < r.first; });
  return range == std::begin(kUnprintable) || code > std::prev(range)->last;
}

void appendCode(std::string& out, const char* format, unsigned code) {
  char text[12];
  std::snprintf(text, sizeof text, format, code);
  out += text;
}

// Appends the character or byte at text[at] as a message shows it and
// returns how many bytes it took: a byte that is not UTF-8 or a control
// below 128 as \xNN, any other character that is not printable as \uNNNN
// (\UNNNNNNNN past the first plane), and a backslash as \\ when asked.
std::size_t appendShown(std::string& out, std::string_view text, std::size_t at,
                        bool escapeBackslash) {
  const Utf8Character character = utf8CharacterAt(text, at);
  const auto byte = static_cast<unsigned char>(text[at]);
  if (character.length == 0 || byte < 32 || byte == 127) {
    appendCode(out, "\\x%02X", byte);
    return 1;
  }
  if (!isPrintable(character.code)) {
    appendCode(out, character.code > 0xFFFF ? "\\U%08X" : "\\u%04X", character.code);
  } else if (byte == '\\' && escapeBackslash) {
    out += "\\\\";
  } else {
    out.append(text.substr(at, character.length));
  }
  return character.length;
}

constexpr std::string_view kCutMark = "...";

// Escaped first and then cut, so that escaping never takes the text past
// the limit: what is longer than limit bytes escaped keeps its first keep
// bytes (between two characters or escapes, never inside one) and ends in
// "...".
std::string escaped(std::string_view text, std::size_t limit, std::size_t keep,
                    bool escapeBackslash) {
  std::string out;
  std::size_t fits = 0;
  for (std::size_t at = 0; at < text.size();) {
    at += appendShown(out, text, at, escapeBackslash);
    if (out.size() <= keep) fits = out.size();
    if (out.size() > limit) {
      out.resize(fits);
      out += kCutMark;
      break;
    }
  }
  return out;
}

}  // namespace

std::string shownValue(std::string_view value) {
  return escaped(value, kMaxShownValue_bytes, kMaxShownValue_bytes, true);
}

std::string oneLine(std::string_view message) {
  // Backslashes stay: messages already hold values escaped by shownValue.
  // The mark fits within the limit, so a line made safe once stays as it is.
  return escaped(message, kMaxErrorLine_bytes, kMaxErrorLine_bytes - kCutMark.size(), false);
}

}  // namespace slate

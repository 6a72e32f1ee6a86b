#include "common/platform/error_text.h"

#include <cstdio>

namespace slate {

namespace {

void appendEscaped(std::string& out, char c, bool escapeBackslash) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 32 || byte == 127) {
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02X", byte);
    out += code;
  } else if (c == '\\' && escapeBackslash) {
    out += "\\\\";
  } else {
    out += c;
  }
}

std::string escaped(std::string_view text, std::size_t limit, bool escapeBackslash) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    appendEscaped(out, text[i], escapeBackslash);
  }
  if (text.size() > limit) out += "...";
  return out;
}

}  // namespace

std::string shownValue(std::string_view value) {
  return escaped(value, kMaxShownValue_bytes, true);
}

std::string oneLine(std::string_view message) {
  // Backslashes stay: messages already hold values escaped by shownValue.
  return escaped(message, kMaxErrorLine_bytes, false);
}

}  // namespace slate

#include "common/text/error_text.h"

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

constexpr std::string_view kCutMark = "...";

// Escaped first and then cut, so that escaping never takes the text past
// the limit: what is longer than limit bytes escaped keeps its first keep
// bytes (between two escapes, never inside one) and ends in "...".
std::string escaped(std::string_view text, std::size_t limit, std::size_t keep,
                    bool escapeBackslash) {
  std::string out;
  std::size_t fits = 0;
  for (const char c : text) {
    appendEscaped(out, c, escapeBackslash);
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

#include "common/hosts/headless/key_script.h"

#include <charconv>
#include <cstdio>

#include "common/platform/error_text.h"
#include "common/platform/errors.h"
#include "common/platform/keys.h"

namespace slate {

namespace {

constexpr std::string_view kWaitPrefix = "wait:";

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::vector<std::string> splitKeyTokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !isBlank(text[pos])) ++pos;
    if (pos > start) tokens.emplace_back(text.substr(start, pos - start));
  }
  return tokens;
}

bool parseSeconds(std::string_view text, double& seconds) {
  if (text.empty()) return false;
  bool sawDigit = false;
  bool sawPoint = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      sawDigit = true;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
    } else {
      return false;
    }
  }
  if (!sawDigit) return false;
  double value = 0;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
  if (error != std::errc{} || end != last || !(value <= kMaxSeconds)) return false;
  seconds = value;
  return true;
}

std::vector<ScriptKey> parseKeyTokens(std::span<const std::string> tokens,
                                      std::string_view source) {
  std::vector<ScriptKey> keys;
  double pending_s = 0;
  for (const std::string& token : tokens) {
    if (token.starts_with(kWaitPrefix)) {
      double wait_s = 0;
      if (parseSeconds(std::string_view(token).substr(kWaitPrefix.size()), wait_s)) {
        pending_s += wait_s;
        // Merged they are written back as one wait, which must read back.
        if (pending_s > kMaxSeconds) {
          throw PlatformError("key script " + std::string(source) + ": waits add up to more than " +
                              exactSeconds(kMaxSeconds) + " seconds");
        }
        continue;
      }
    } else if (token.size() == 1) {
      keys.push_back({token, token, pending_s});
      pending_s = 0;
      continue;
    } else if (auto key = keys::fromName(token)) {
      keys.push_back({*key, token, pending_s});
      pending_s = 0;
      continue;
    }
    throw PlatformError("key script " + std::string(source) + ": unknown key '" +
                        shownValue(token) + "'");
  }
  return keys;
}

std::string formatKeyScript(std::span<const ScriptKey> keys, double firstDelay_s) {
  std::string text;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const double delay_s = i == 0 ? firstDelay_s : keys[i].delay_s;
    if (delay_s > 0) text += std::string(kWaitPrefix) + exactSeconds(delay_s) + " ";
    text += keys[i].token;
    text += i + 1 < keys.size() ? " " : "\n";
  }
  return text;
}

std::string traceSeconds(double seconds) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string exactSeconds(double seconds) {
  char buffer[400];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
  if (error != std::errc{}) return traceSeconds(seconds);
  return std::string(buffer, end);
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/headless/key_script.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "common/platform/errors.h"
#include "common/platform/keys.h"
#include "common/text/code_page.h"
#include "common/text/error_text.h"

namespace slate {

namespace {

constexpr std::string_view kWaitPrefix = "wait:";

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Calls visit(start, end) for each whitespace-separated token of text.
template <class Visit>
void forEachToken(std::string_view text, const Visit& visit) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !isBlank(text[pos])) ++pos;
    if (pos > start) visit(start, pos);
  }
}

// One key of a script as written back: its wait, if any, and its token.
void appendKey(std::string& text, std::string_view token, double delay_s, bool last) {
  // A delay of 0.5 before key a gives "wait:0.5 a"; a zero delay writes no wait at all.
  if (delay_s > 0) text += std::string(kWaitPrefix) + exactSeconds(delay_s) + " ";
  text += token;
  text += last ? "\n" : " ";
}

}  // namespace

bool parseSeconds(std::string_view text, double& seconds) {
  if (text.empty()) return false;
  bool sawDigit = false;
  bool sawPoint = false;
  // Only digits and one point get through, since from_chars would also take a minus sign, "inf" or
  // "nan".
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      sawDigit = true;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
    } else {
      return false;
    }
  }
  // A text such as "." has passed the loop but holds no number.
  if (!sawDigit) return false;
  double value = 0;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
  // seconds is set only on success, so the caller's value survives a refused text.
  if (error != std::errc{} || end != last || !(value <= kMaxSeconds)) return false;
  seconds = value;
  return true;
}

KeyList::KeyList(std::string text, std::string_view source) : text_(std::move(text)) {
  if (text_.size() > UINT32_MAX) {
    throw PlatformError("key script " + std::string(source) + ": larger than " +
                        std::to_string(UINT32_MAX) + " bytes");
  }
  // Room for every token that is not a wait, so that the starts are made
  // once, at their size.
  std::size_t keyTokens = 0;
  forEachToken(text_, [&](std::size_t start, std::size_t end) {
    keyTokens += !std::string_view(text_).substr(start, end - start).starts_with(kWaitPrefix);
  });
  starts_.reserve(keyTokens);

  double pending_s = 0;
  forEachToken(text_, [&](std::size_t start, std::size_t end) {
    const std::string_view token = std::string_view(text_).substr(start, end - start);
    if (token.starts_with(kWaitPrefix)) {
      double wait_s = 0;
      if (parseSeconds(token.substr(kWaitPrefix.size()), wait_s)) {
        pending_s += wait_s;
        // Merged they are written back as one wait, which must read back.
        if (pending_s > kMaxSeconds) {
          throw PlatformError("key script " + std::string(source) + ": waits add up to more than " +
                              exactSeconds(kMaxSeconds) + " seconds");
        }
        return;
      }
    } else if (token.size() == 1 || keys::fromName(token) || codePageByte(token)) {
      starts_.push_back(static_cast<std::uint32_t>(start));
      pending_s = 0;
      return;
    }
    throw PlatformError("key script " + std::string(source) + ": unknown key '" +
                        shownValue(token) + "'");
  });
}

std::size_t KeyList::tokenEnd(std::size_t start) const {
  std::size_t end = start;
  while (end < text_.size() && !isBlank(text_[end])) ++end;
  return end;
}

std::string_view KeyList::token(std::size_t i) const {
  const std::size_t start = starts_[i];
  return std::string_view(text_).substr(start, tokenEnd(start) - start);
}

std::string KeyList::key(std::size_t i) const {
  const std::string_view name = token(i);
  if (name.size() == 1) return std::string(name);
  // A key's name, or a letter written in UTF-8 that the keyboard types as
  // its code page byte.
  if (const auto key = keys::fromName(name)) return *key;
  return std::string(1, *codePageByte(name));
}

double KeyList::delay_s(std::size_t i) const {
  // Added up in the order the script was read: the same sum to the last bit.
  const std::size_t from = i == 0 ? 0 : tokenEnd(starts_[i - 1]);
  // Only waits can lie between two keys, and the constructor has accepted each of them, so the
  // result of parseSeconds needs no check below.
  const std::string_view waits = std::string_view(text_).substr(from, starts_[i] - from);
  double delay_s = 0;
  forEachToken(waits, [&](std::size_t start, std::size_t end) {
    double wait_s = 0;
    parseSeconds(waits.substr(start + kWaitPrefix.size(), end - start - kWaitPrefix.size()),
                 wait_s);
    delay_s += wait_s;
  });
  return delay_s;
}

std::string KeyList::format(std::size_t from, double firstDelay_s) const {
  std::string text;
  if (from < size()) text.reserve(text_.size() - starts_[from] + 64);
  for (std::size_t i = from; i < size(); ++i) {
    appendKey(text, token(i), i == from ? firstDelay_s : delay_s(i), i + 1 == size());
  }
  return text;
}

std::string traceSeconds(double seconds) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
  std::string text = buffer;
  // Without a point the zeros belong to the number itself and must stay.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string exactSeconds(double seconds) {
  // In fixed notation the largest double has 309 digits before the point, so 400 characters hold
  // it. to_chars gives the fewest digits that read back as the same value, 0.1 as "0.1".
  char buffer[400];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
  if (error != std::errc{}) return traceSeconds(seconds);
  return std::string(buffer, end);
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settings/setting_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "common/platform/errors.h"
#include "common/text/error_text.h"

namespace slate {

namespace {

std::optional<std::int64_t> wholeIn(const Rule& rule, std::string_view text) {
  // from_chars takes no '+'; a '-' only counts where the range has room for one.
  if (text.empty() || (text.front() == '-' && rule.low >= 0)) return std::nullopt;
  std::int64_t value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (error != std::errc{} || end != last || value < rule.low || value > rule.high) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> listedWord(const Rule& rule, std::string_view text) {
  std::string wanted(text);
  if (rule.check == Check::wordAnyCase) {
    for (char& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (std::string_view word : rule.words) {
    if (!word.empty() && word == wanted) return std::string(word);
  }
  return std::nullopt;
}

bool isShortPrintable(const Rule& rule, std::string_view text) {
  return static_cast<std::int64_t>(text.size()) <= rule.high &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; });
}

}  // namespace

std::optional<std::string> checkedSettingValue(const Rule& rule, std::string_view value) {
  if (value.empty()) return std::string();
  switch (rule.check) {
    case Check::any:
    case Check::byItsReader:
      return std::string(value);
    case Check::whole:
      if (!wholeIn(rule, value)) return std::nullopt;
      return std::string(value);
    case Check::wholeOrWord:
      if (wholeIn(rule, value)) return std::string(value);
      return listedWord(rule, value);
    case Check::word:
    case Check::wordAnyCase:
      return listedWord(rule, value);
    case Check::shortText:
      if (!isShortPrintable(rule, value)) return std::nullopt;
      return std::string(value);
  }
  return std::nullopt;
}

std::string settingRefusal(Setting id, std::string_view value) {
  const SettingRow& row = settingRow(id);
  std::string message;
  for (std::string_view rest = row.refusal; !rest.empty();) {
    if (rest.starts_with("{name}")) {
      message += row.name;
      rest.remove_prefix(6);
    } else if (rest.starts_with("{value}")) {
      message += shownValue(value);
      rest.remove_prefix(7);
    } else {
      message += rest.front();
      rest.remove_prefix(1);
    }
  }
  return message;
}

SettingReader::SettingReader(SettingSource source, OnBad onBad)
    : source_(std::move(source)), onBad_(onBad) {}

std::string SettingReader::checkedText(const SettingRow& row, Check expected) {
  if (row.rule.check != expected) {
    throw std::logic_error(std::string("internal error: ") + row.name + " is read as another kind");
  }
  const std::string value = source_(row.name);
  if (std::optional<std::string> checked = checkedSettingValue(row.rule, value)) return *checked;
  if (*row.refusal == '\0' || onBad_ == OnBad::ignore) return {};
  std::string message = settingRefusal(row.id, value);
  if (onBad_ == OnBad::stop) throw PlatformError(message);
  if (*row.instead != '\0') message += std::string("; ") + row.instead;
  warnings_.push_back(std::move(message));
  return {};
}

std::string SettingReader::text(Setting id) {
  const SettingRow& row = settingRow(id);
  return checkedText(row, row.rule.check);
}

std::optional<std::int64_t> SettingReader::whole(Setting id) {
  const SettingRow& row = settingRow(id);
  const std::string value = checkedText(row, Check::whole);
  if (value.empty()) return std::nullopt;
  return wholeIn(row.rule, value);
}

SettingReader::WholeOrWord SettingReader::wholeOrWord(Setting id) {
  const SettingRow& row = settingRow(id);
  const std::string value = checkedText(row, Check::wholeOrWord);
  if (const auto number = wholeIn(row.rule, value)) return {number, ""};
  return {std::nullopt, value};
}

}  // namespace slate

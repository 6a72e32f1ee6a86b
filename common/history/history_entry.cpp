// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/history/history_entry.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "common/profile/program_facts.h"
#include "common/registry/registry.h"
#include "common/text/utf8.h"

namespace slate {

namespace {

constexpr std::size_t kFieldCount = 9;
constexpr std::size_t kIdLength = 16;
// Counts and the numbers of a problem: far more digits than any drill makes,
// few enough that an int holds them.
constexpr std::size_t kMostDigits = 9;
constexpr std::string_view kRight = "right";
constexpr std::string_view kWrong = "wrong";

bool startsAsFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
}

std::string escapedField(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string field;
  if (startsAsFormula(text)) field += '\\';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      field += "\\\\";
    } else if (c == '\t') {
      field += "\\t";
    } else if (c == '\n') {
      field += "\\n";
    } else if (c == '\r') {
      field += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      field += "\\x";
      field += kHex[byte >> 4];
      field += kHex[byte & 15];
    } else {
      field += c;
    }
  }
  return field;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> unescapedField(std::string_view field, std::string& fault) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (byte < 0x20 || byte == 0x7f) {
      fault = "a control character";
      return std::nullopt;
    }
    if (field[i] != '\\') {
      text += field[i];
      continue;
    }
    if (++i == field.size()) {
      fault = "a backslash at its end";
      return std::nullopt;
    }
    switch (field[i]) {
      case '\\':
      case '=':
      case '+':
      case '-':
      case '@':
        text += field[i];
        break;
      case 't':
        text += '\t';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 'x': {
        const int high = i + 1 < field.size() ? hexValue(field[i + 1]) : -1;
        const int low = i + 2 < field.size() ? hexValue(field[i + 2]) : -1;
        if (high < 0 || low < 0) {
          fault = "\\x without two hexadecimal digits";
          return std::nullopt;
        }
        text += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        fault = "an unknown escape \\" + std::string(1, field[i]);
        return std::nullopt;
    }
  }
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = utf8CharacterAt(text, at);
    if (character.length == 0) {
      fault = "not UTF-8";
      return std::nullopt;
    }
    at += character.length;
  }
  return text;
}

std::optional<int> digitsValue(std::string_view text) {
  if (text.empty() || text.size() > kMostDigits) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool allDigits(std::string_view text) {
  return digitsValue(text).has_value();
}

std::string twoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
         static_cast<char>('0' + value % 10);
}

std::string endedText(const LocalTime& time) {
  char year[8];
  std::snprintf(year, sizeof year, "%04d", time.year % 10000);
  return std::string(year) + "-" + twoDigits(time.month) + "-" + twoDigits(time.day) + " " +
         twoDigits(time.hour) + ":" + twoDigits(time.minute) + ":" + twoDigits(time.second);
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::optional<LocalTime> parseEnded(std::string_view text) {
  // YYYY-MM-DD hh:mm:ss
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  const auto year = digitsValue(text.substr(0, 4));
  const auto month = digitsValue(text.substr(5, 2));
  const auto day = digitsValue(text.substr(8, 2));
  const auto hour = digitsValue(text.substr(11, 2));
  const auto minute = digitsValue(text.substr(14, 2));
  const auto second = digitsValue(text.substr(17, 2));
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (*year < 1 || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
  const int days = kDays[static_cast<std::size_t>(*month - 1)] + (*month == 2 && isLeapYear(*year));
  if (*day > days || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return LocalTime{*year, *month, *day, *hour, *minute, *second};
}

std::string problemText(const HistoryProblem& problem) {
  std::string text = std::to_string(problem.minuend) + "-" + std::to_string(problem.subtrahend);
  if (problem.answers.empty()) return text;
  for (std::size_t i = 0; i < problem.answers.size(); ++i) {
    text += i == 0 ? "=" : ",";
    text += problem.answers[i];
  }
  text += ":";
  text += problem.right.value_or(false) ? kRight : kWrong;
  return text;
}

std::optional<HistoryProblem> parseProblem(std::string_view text) {
  HistoryProblem problem;
  const std::size_t equals = text.find('=');
  const std::string_view numbers = text.substr(0, equals);
  const std::size_t minus = numbers.find('-');
  if (minus == std::string_view::npos) return std::nullopt;
  const auto minuend = digitsValue(numbers.substr(0, minus));
  const auto subtrahend = digitsValue(numbers.substr(minus + 1));
  if (!minuend || !subtrahend) return std::nullopt;
  problem.minuend = *minuend;
  problem.subtrahend = *subtrahend;
  if (equals == std::string_view::npos) return problem;
  std::string_view answers = text.substr(equals + 1);
  const std::size_t colon = answers.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view mark = answers.substr(colon + 1);
  if (mark != kRight && mark != kWrong) return std::nullopt;
  problem.right = mark == kRight;
  answers = answers.substr(0, colon);
  for (;;) {
    const std::size_t comma = answers.find(',');
    const std::string_view answer = answers.substr(0, comma);
    if (!allDigits(answer)) return std::nullopt;
    problem.answers.emplace_back(answer);
    if (comma == std::string_view::npos) return problem;
    answers.remove_prefix(comma + 1);
  }
}

std::vector<std::string_view> splitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::string countText(const std::optional<int>& count) {
  return count ? std::to_string(*count) : std::string();
}

// Everything before the id, as the line holds it.
std::string fieldsBeforeId(const HistoryEntry& entry) {
  const std::string problems = historyProblemsText(entry.problems);
  const std::array<std::string, kFieldCount - 1> fields = {
      endedText(entry.ended),       escapedField(entry.className),
      escapedField(entry.name),     std::string(programEntry(entry.program).name),
      std::to_string(entry.option), countText(entry.right),
      countText(entry.tried),       problems,
  };
  std::string text = fields[0];
  for (std::size_t i = 1; i < fields.size(); ++i) text += "\t" + fields[i];
  return text;
}

bool isId(std::string_view text) {
  if (text.size() != kIdLength) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::string historyEndedText(const LocalTime& time) {
  return endedText(time);
}

std::string historyProblemsText(const std::vector<HistoryProblem>& problems) {
  std::string text;
  for (const HistoryProblem& problem : problems) {
    if (!text.empty()) text += ' ';
    text += problemText(problem);
  }
  return text;
}

std::optional<LocalTime> parseHistoryDate(std::string_view text) {
  if (text.size() != 10) return std::nullopt;
  return parseEnded(std::string(text) + " 00:00:00");
}

std::string historyId(const HistoryEntry& entry) {
  // FNV-1a, 64 bits: the same bytes give the same id on every machine.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : fieldsBeforeId(entry)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id(kIdLength, '0');
  for (std::size_t i = kIdLength; i-- > 0; hash >>= 4) id[i] = kHex[hash & 15];
  return id;
}

std::string historyLine(const HistoryEntry& entry) {
  return fieldsBeforeId(entry) + "\t" + (entry.id.empty() ? historyId(entry) : entry.id) + "\n";
}

std::optional<int> historyVersionOf(std::string_view line) {
  if (!line.starts_with(kHistoryVersionPrefix)) return std::nullopt;
  const auto version = digitsValue(line.substr(kHistoryVersionPrefix.size()));
  if (!version || *version < 1) return std::nullopt;
  return version;
}

std::optional<HistoryEntry> parseHistoryLine(std::string_view line, std::string& fault) {
  const std::vector<std::string_view> fields = splitOn(line, '\t');
  if (fields.size() < kFieldCount) {
    fault = std::to_string(fields.size()) + " fields, not " + std::to_string(kFieldCount);
    return std::nullopt;
  }
  HistoryEntry entry;
  const auto ended = parseEnded(fields[0]);
  if (!ended) {
    fault = "the date is not YYYY-MM-DD hh:mm:ss";
    return std::nullopt;
  }
  entry.ended = *ended;
  std::string textFault;
  const auto className = unescapedField(fields[1], textFault);
  if (!className) {
    fault = "the class holds " + textFault;
    return std::nullopt;
  }
  const auto name = unescapedField(fields[2], textFault);
  if (!name) {
    fault = "the name holds " + textFault;
    return std::nullopt;
  }
  entry.className = *className;
  entry.name = *name;
  const ProgramEntry* program = findProgram(fields[3]);
  if (program == nullptr || findProgramFacts(program->id) == nullptr) {
    fault = "unknown program";
    return std::nullopt;
  }
  entry.program = program->id;
  const auto option = digitsValue(fields[4]);
  if (!option || *option < 1 || *option > 4 || fields[4].size() != 1) {
    fault = "the option is not 1 to 4";
    return std::nullopt;
  }
  entry.option = *option;
  for (const std::string_view part : splitOn(fields[7], ' ')) {
    const auto problem = parseProblem(part);
    if (!problem) {
      fault = "problem " + std::to_string(entry.problems.size() + 1) +
              " is not MINUEND-SUBTRAHEND" + " with =ANSWERS:right or :wrong";
      return std::nullopt;
    }
    entry.problems.push_back(*problem);
  }
  if (isScoredOption(entry.program, entry.option)) {
    entry.right = digitsValue(fields[5]);
    entry.tried = digitsValue(fields[6]);
    if (!entry.right || !entry.tried || *entry.right > *entry.tried) {
      fault = "right and tried are not counts of a scored option";
      return std::nullopt;
    }
    if (static_cast<std::size_t>(*entry.tried) != entry.problems.size()) {
      fault = "tried is not the number of problems";
      return std::nullopt;
    }
  } else if (!fields[5].empty() || !fields[6].empty()) {
    fault = "right and tried are given for an option that counts nothing";
    return std::nullopt;
  }
  if (!isId(fields[8])) {
    fault = "the id is not 16 hexadecimal digits";
    return std::nullopt;
  }
  entry.id = fields[8];
  return entry;
}

}  // namespace slate

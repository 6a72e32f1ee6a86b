// SPDX-License-Identifier: GPL-3.0-or-later
#include "case_runner/case_file.h"

#include <charconv>
#include <fstream>
#include <set>
#include <stdexcept>

#include "common/registry/registry.h"
#include "common/settings/setting_table.h"

namespace slate::cases {

namespace {

// The runner sets these for every run; a case that set them would not run
// the way its folder says.
const std::set<std::string> kRunnerSettings = {"SLATE_HOST", "SLATE_KEYS", "SLATE_TRACE",
                                               "SLATE_SNAPSHOTS"};

// The '\r' in the set lets a file with CRLF line ends read the same as one with plain newlines.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool isCaseName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

CaseSettings readCaseFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot open");
  CaseSettings settings;
  std::set<std::string> seen;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw std::runtime_error(where + "not KEY=VALUE: " + line);
    }
    const std::string key = trimmed(line.substr(0, equals));
    const std::string value = trimmed(line.substr(equals + 1));
    if (!seen.insert(key).second) throw std::runtime_error(where + key + " is set twice");

    if (key == "program") {
      if (findProgram(value) == nullptr) {
        throw std::runtime_error(where + "'" + value + "' is not one of slate's programs");
      }
      settings.program = value;
    } else if (key == "status") {
      const char* last = value.data() + value.size();
      const auto [end, error] = std::from_chars(value.data(), last, settings.status);
      if (value.empty() || error != std::errc{} || end != last || settings.status < 0 ||
          settings.status > 255) {
        throw std::runtime_error(where + "status is not an exit status 0..255: " + value);
      }
    } else if (key == "printer") {
      if (value != "file") throw std::runtime_error(where + "printer takes only 'file'");
      settings.printerFile = true;
    } else if (findSetting(key) != nullptr) {
      if (kRunnerSettings.contains(key)) {
        throw std::runtime_error(where + key + " is set by the case runner");
      }
      settings.environment[key] = value;
    } else {
      throw std::runtime_error(where + "unknown setting " + key);
    }
  }
  if (settings.program.empty()) throw std::runtime_error(path + ": no program= line");
  if (settings.printerFile && settings.environment.contains("SLATE_PRINTER")) {
    throw std::runtime_error(path + ": printer=file and SLATE_PRINTER both say where pages go");
  }
  return settings;
}

}  // namespace slate::cases

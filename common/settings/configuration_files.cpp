// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settings/configuration_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "common/platform/errors.h"
#include "common/text/error_text.h"

namespace slate {

namespace {

// A few lines; anything larger is no configuration file.
constexpr std::size_t kMostConfiguration_bytes = 64 * 1024;
constexpr std::string_view kFileInFolder = "/slate/slate.conf";

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

const ConfigurationKey* findKey(std::string_view key) {
  for (const ConfigurationKey& known : kConfigurationKeys) {
    if (known.key == key) return &known;
  }
  return nullptr;
}

std::string knownKeys() {
  std::string keys;
  for (const ConfigurationKey& known : kConfigurationKeys) {
    keys += (keys.empty() ? "" : ", ") + std::string(known.key);
  }
  return keys;
}

// The values one file gives, by variable name; nothing when it is not there.
void readFile(const std::string& path, std::map<std::string, std::string>& values) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (errno == ENOENT || errno == ENOTDIR) return;
    throw PlatformError(path + ": cannot read: " + std::strerror(errno));
  }
  std::string bytes;
  bytes.resize(kMostConfiguration_bytes + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) throw PlatformError(path + ": cannot read it");
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kMostConfiguration_bytes) {
    throw PlatformError(path + ": larger than " + std::to_string(kMostConfiguration_bytes) +
                        " bytes; no configuration file");
  }
  std::istringstream lines(bytes);
  int number = 0;
  for (std::string raw; std::getline(lines, raw);) {
    ++number;
    const std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == '#') continue;
    const auto fault = [&](const std::string& what) {
      throw PlatformError(path + " line " + std::to_string(number) + ": " + what);
    };
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      fault("no '=' in \"" + shownValue(line) + "\" (a line is key = value)");
    }
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    const ConfigurationKey* known = findKey(key);
    if (known == nullptr) {
      fault("unknown key \"" + shownValue(key) + "\" (known: " + knownKeys() + ")");
    }
    if (value.empty()) fault("no value for " + std::string(key));
    values[settingName(known->id)] = std::string(value);
  }
}

}  // namespace

std::vector<std::string> configurationFiles(const SettingSource& environment) {
  std::vector<std::string> files;
  std::string dirs = environment("XDG_CONFIG_DIRS");
  if (dirs.empty()) dirs = "/etc/xdg";
  std::vector<std::string> system;
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    // Relative folders are no place for a system's files.
    if (!dir.empty() && dir.front() == '/') system.push_back(dir + std::string(kFileInFolder));
    start = end + 1;
  }
  files.assign(system.rbegin(), system.rend());
  std::string home = environment("XDG_CONFIG_HOME");
  if (home.empty() || home.front() != '/') {
    const std::string user = environment("HOME");
    home = user.empty() ? "" : user + "/.config";
  }
  if (!home.empty()) files.push_back(home + std::string(kFileInFolder));
  return files;
}

SettingSource withConfigurationFiles(SettingSource environment) {
  // Read at the first setting the files give, once.
  auto values = std::make_shared<std::optional<std::map<std::string, std::string>>>();
  return [environment = std::move(environment), values](const char* name) -> std::string {
    std::string value = environment(name);
    if (!value.empty()) return value;
    bool fromFiles = false;
    for (const ConfigurationKey& known : kConfigurationKeys) {
      fromFiles = fromFiles || std::string_view(settingName(known.id)) == name;
    }
    if (!fromFiles) return value;
    if (!*values) {
      std::map<std::string, std::string> read;
      for (const std::string& file : configurationFiles(environment)) readFile(file, read);
      *values = std::move(read);
    }
    const auto found = (*values)->find(name);
    return found != (*values)->end() ? found->second : std::string();
  };
}

}  // namespace slate

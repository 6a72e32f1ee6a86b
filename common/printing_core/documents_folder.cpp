// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing_core/documents_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "common/platform/errors.h"

namespace slate {

namespace {

constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
constexpr std::string_view kHomePrefix = "$HOME";

bool isSet(const char* value) {
  return value != nullptr && *value != '\0';
}

std::string homeFolder(const EnvironmentLookup& environment) {
  if (std::string home = environment("HOME"); !home.empty()) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      isSet(found->pw_dir)) {
    return found->pw_dir;
  }
  throw PlatformError("cannot find a folder to save the printout in: HOME is not set");
}

}  // namespace

std::string documentsFolderInUserDirs(std::string_view text, std::string_view home) {
  std::string folder;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
    std::string_view value = std::string_view(line).substr(start + kKey.size());
    if (!value.starts_with('"')) continue;
    value.remove_prefix(1);
    const std::size_t close = value.find('"');
    if (close == std::string_view::npos) continue;
    value = value.substr(0, close);
    if (value.starts_with(kHomePrefix) &&
        (value.size() == kHomePrefix.size() || value[kHomePrefix.size()] == '/')) {
      folder = std::string(home) + std::string(value.substr(kHomePrefix.size()));
    } else if (value.starts_with("/")) {
      folder = std::string(value);
    }
    // The last line for the key holds, as the shell that reads the file does.
  }
  return folder;
}

std::string documentsFolder(const EnvironmentLookup& environment) {
  if (std::string named = environment("XDG_DOCUMENTS_DIR"); !named.empty()) return named;
  const std::string home = homeFolder(environment);
  const std::string config = environment("XDG_CONFIG_HOME");
  const std::string userDirs = (config.empty() ? home + "/.config" : config) + "/user-dirs.dirs";
  std::ifstream in(userDirs);
  if (in) {
    std::ostringstream text;
    text << in.rdbuf();
    const std::string folder = documentsFolderInUserDirs(text.str(), home);
    if (!folder.empty()) return folder;
  }
  return home + "/Documents";
}

}  // namespace slate

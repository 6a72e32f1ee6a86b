// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/video_environment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace slate::sdl {
namespace {

bool set(const char* text) {
  return text && *text;
}

bool absolute(const char* path) {
  return set(path) && path[0] == '/';
}

// Where the compiled compose table is kept: the user's cache folder, as the
// desktop's base directories name it.
std::string composeFolder(const EnvLookup& env) {
  if (const char* cache = env("XDG_CACHE_HOME"); absolute(cache)) {
    return std::string(cache) + "/slate/compose";
  }
  if (const char* home = env("HOME"); absolute(home)) {
    return std::string(home) + "/.cache/slate/compose";
  }
  return {};
}

// The folder made if it is missing, private to the user as libX11 wants it.
// One already there is taken only if it is the user's own folder that nobody
// else can write to, not a link another user could have put in its place.
bool makeComposeFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), error);
  if (mkdir(folder.c_str(), 0700) == 0) return true;
  struct stat made {};
  return errno == EEXIST && lstat(folder.c_str(), &made) == 0 && S_ISDIR(made.st_mode) &&
         made.st_uid == geteuid() && (made.st_mode & 022) == 0;
}

}  // namespace

std::vector<Variable> videoStartVariables(const EnvLookup& env, const PathExists& exists,
                                          bool superuser) {
  std::vector<Variable> variables;
  // With no address given, libdbus looks in the user's runtime folder, then
  // asks dbus-launch, which may find a bus kept for the display.
  if (!set(env("DBUS_SESSION_BUS_ADDRESS")) && !exists(kDbusLaunch)) {
    const char* runtime = env("XDG_RUNTIME_DIR");
    if (!absolute(runtime) || !exists(std::string(runtime) + "/bus")) {
      variables.push_back({"DBUS_SESSION_BUS_ADDRESS", kNoSessionBus});
    }
  }
  // A folder the user named, or libX11's own default one, is theirs to keep.
  const char* home = env("HOME");
  const bool ownCache = set(env("XCOMPOSECACHE")) ||
                        (absolute(home) && exists(std::string(home) + "/.compose-cache"));
  if (!superuser && !ownCache) {
    const std::string folder = composeFolder(env);
    // libX11 reads "folder=name" as a folder and a table's name.
    if (!folder.empty() && folder.find('=') == std::string::npos) {
      variables.push_back({"XCOMPOSECACHE", folder});
    }
  }
  return variables;
}

std::optional<Variable> windowClassVariable(const EnvLookup& env) {
  if (set(env(kWindowClassVariable))) return std::nullopt;
  return Variable{kWindowClassVariable, kWindowClass};
}

std::vector<Variable> videoStartVariables() {
  const EnvLookup env = [](const char* name) { return std::getenv(name); };
  std::vector<Variable> variables = videoStartVariables(
      env, [](const std::string& path) { return access(path.c_str(), F_OK) == 0; }, geteuid() == 0);
  if (auto windowClass = windowClassVariable(env)) variables.push_back(std::move(*windowClass));
  return variables;
}

VideoStartEnvironment::VideoStartEnvironment(const std::vector<Variable>& variables) {
  for (const Variable& variable : variables) {
    if (variable.name == "XCOMPOSECACHE" && !makeComposeFolder(variable.value)) continue;
    const char* before = std::getenv(variable.name.c_str());
    saved_.push_back({variable.name, before != nullptr, before ? before : ""});
    setenv(variable.name.c_str(), variable.value.c_str(), 1);
  }
}

VideoStartEnvironment::~VideoStartEnvironment() {
  for (const Saved& saved : saved_) {
    if (saved.was_set) {
      setenv(saved.name.c_str(), saved.value.c_str(), 1);
    } else {
      unsetenv(saved.name.c_str());
    }
  }
}

}  // namespace slate::sdl

// SPDX-License-Identifier: GPL-3.0-or-later
// Two costs of every window start that buy a pupil nothing, taken away for
// the few milliseconds the window library starts in:
// - with no session bus to be found and no dbus-launch to start or find one
//   on the display, libdbus still forks to run it, only to fail;
// - libX11 reads the locale's whole compose table (half a megabyte) at every
//   start, unless the user keeps a folder for its compiled copy, which
//   libX11 then fills once and maps from there on.
// And one that buys a taskbar one entry for all the programs: every window
// gets the same class, not its executable's name.
// The environment is as it was once the library has started, so nothing
// the programs start later sees these settings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/hosts/sdl/host_settings.h"
#include "common/hosts/sdl/sound_probe.h"

namespace slate::sdl {

struct Variable {
  std::string name;
  std::string value;
};

// A bus address that cannot connect: it fails at once, with nothing forked.
inline constexpr const char* kNoSessionBus = "unix:path=/nonexistent/no-session-bus";
// Where libdbus runs dbus-launch from to find or start a bus for the display.
inline constexpr const char* kDbusLaunch = "/usr/bin/dbus-launch";

// The class of every program's window (X11's WM_CLASS, Wayland's app id),
// which the desktop entry names as its StartupWMClass.
inline constexpr const char* kWindowClass = SLATE_WINDOW_CLASS;
// The window library's variable for it.
inline constexpr const char* kWindowClassVariable = "SDL_VIDEO_X11_WMCLASS";

// The window class to set, unless the user has named one of their own.
std::optional<Variable> windowClassVariable(const EnvLookup& env);

// The variables to set while the window library starts, given the
// environment, what exists, and whether this is the superuser (for whom
// libX11 keeps no compiled compose table).
std::vector<Variable> videoStartVariables(const EnvLookup& env, const PathExists& exists,
                                          bool superuser);

// The same for this process on this machine, and its window class.
std::vector<Variable> videoStartVariables();

// Sets the variables (making the compose folder, private to the user, and
// leaving the compose cache out where that cannot be) and puts every one
// back as it was when it ends.
class VideoStartEnvironment {
 public:
  explicit VideoStartEnvironment(const std::vector<Variable>& variables);
  ~VideoStartEnvironment();
  VideoStartEnvironment(const VideoStartEnvironment&) = delete;
  VideoStartEnvironment& operator=(const VideoStartEnvironment&) = delete;

 private:
  struct Saved {
    std::string name;
    bool was_set = false;
    std::string value;
  };
  std::vector<Saved> saved_;
};

}  // namespace slate::sdl

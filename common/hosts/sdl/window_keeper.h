// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps a chaining program's last frame on screen until the next program
// shows its first one. The window lives as long as a connection to the window
// system holds it, so that connection goes across the exec and the next
// program closes it once its own first frame is shown. Where the connection
// is not known, a small keeper process holds a copy of every descriptor and
// lets go when the next program writes to a socket (or the socket closes, or
// a few seconds pass).
#pragma once

#include <optional>

#include "common/settings/setting_table.h"

namespace slate::sdl {

// The variable naming the old window's connection, which the next program
// closes once shown.
inline constexpr const char* kOldWindowVariable = settingName(Setting::OldWindowFd);
// The variable naming the socket the next program signals on.
inline constexpr const char* kShownSignalVariable = settingName(Setting::WindowShownFd);

// A descriptor for the next program's environment, under variable.
struct KeptWindow {
  const char* variable;
  int fd;
};

// Call just before the exec: marks every other descriptor close-on-exec,
// so a sound device left open goes with the exec. A windowConnection of -1
// starts a keeper holding them all instead. Nothing if it could not.
std::optional<KeptWindow> keepWindowAcrossExec(int windowConnection);

// In the next program: takes the descriptor that setting hands over from
// the environment (-1 if none), which no later program then sees.
int takeHandedDescriptor(Setting setting);

// Tells the keeper (or a benchmark) that the first frame is shown.
void signalShown(int& fd);

// Closes the old window's connection, once the new window is shown.
void letGoOfOldWindow(int& fd);

}  // namespace slate::sdl

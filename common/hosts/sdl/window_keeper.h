// Keeps a chaining program's last frame on screen until the next program
// shows its first one. The window lives as long as a connection to the window
// system holds it, so before the exec a small keeper process takes over a copy
// of that connection and lets go when the next program writes to a socket (or
// the socket closes, or a few seconds pass).
#pragma once

namespace slate::sdl {

// The variable naming the socket the next program signals on.
inline constexpr const char* kShownSignalVariable = "SLATE_WINDOW_SHOWN_FD";

// Call just before the exec: starts the keeper and marks every other
// descriptor close-on-exec. The keeper holds only windowConnection (the
// window system's socket) of this process's descriptors, so a sound device
// left open goes with the exec; -1 keeps them all. Returns the socket the
// next program signals on, for its environment under kShownSignalVariable,
// or -1 if it could not.
int keepWindowAcrossExec(int windowConnection);

// In the next program: takes the socket from the environment (-1 if none).
int takeShownSignal();

// Tells the keeper (or a benchmark) that the first frame is shown.
void signalShown(int& fd);

}  // namespace slate::sdl

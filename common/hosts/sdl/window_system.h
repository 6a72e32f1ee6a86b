// SPDX-License-Identifier: GPL-3.0-or-later
// What only the window system itself knows about a window: the socket to it
// and the size the window really has. Without a window manager SDL's own
// idea of a full-screen window is the display's size, while the window keeps
// its own, so without one the host lays the window over the display itself.
#pragma once

#include <optional>

#include "common/hosts/sdl/view_geometry.h"

struct SDL_Window;

namespace slate::sdl {

// The window system's socket for this window, or -1 when it is not known.
int windowConnection(SDL_Window* window);

// The window's drawable size as the window system has it; nothing where
// it cannot be asked (then SDL's size is all there is).
std::optional<Size> drawableSize(SDL_Window* window);

// Whether a window manager that honours a full-screen request runs (one that
// says so on the root window); true where this cannot be asked.
bool fullScreenManaged(SDL_Window* window);

}  // namespace slate::sdl

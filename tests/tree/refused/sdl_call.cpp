// SPDX-License-Identifier: GPL-3.0-or-later
// SDL_Init is poisoned.
#include <SDL2/SDL.h>
int f() {
  return SDL_Init(0);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SDL headers bring nothing in.
#include <SDL2/SDL.h>
void f(SDL_Window* window) {
  (void)window;
}

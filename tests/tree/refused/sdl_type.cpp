// SDL headers bring nothing in.
#include <SDL2/SDL.h>
void f(SDL_Window* window) {
  (void)window;
}

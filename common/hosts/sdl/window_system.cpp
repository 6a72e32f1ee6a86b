#include "common/hosts/sdl/window_system.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace slate::sdl {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
std::optional<SDL_SysWMinfo> systemInfo(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return std::nullopt;
  return info;
}

// SDL loads the X library itself; asking it for the same library by name
// finds the copy already loaded, so nothing new is linked or loaded.
using GetGeometry = int (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*,
                            unsigned*, unsigned*);
GetGeometry getGeometry() {
  static const GetGeometry function = [] {
    void* library = SDL_LoadObject("libX11.so.6");
    return library ? reinterpret_cast<GetGeometry>(SDL_LoadFunction(library, "XGetGeometry"))
                   : nullptr;
  }();
  return function;
}
#endif

}  // namespace

int windowConnection([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const auto info = systemInfo(window);
  if (info && info->subsystem == SDL_SYSWM_X11) return ConnectionNumber(info->info.x11.display);
#endif
  return -1;
}

std::optional<Size> drawableSize([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const auto info = systemInfo(window);
  const GetGeometry ask = getGeometry();
  if (!info || info->subsystem != SDL_SYSWM_X11 || !ask) return std::nullopt;
  Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (!ask(info->info.x11.display, info->info.x11.window, &root, &x, &y, &w, &h, &border, &depth)) {
    return std::nullopt;
  }
  return Size{static_cast<int>(w), static_cast<int>(h)};
#else
  return std::nullopt;
#endif
}

}  // namespace slate::sdl

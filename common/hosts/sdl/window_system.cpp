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
template <typename Function>
Function x11Function(const char* name) {
  static void* const library = SDL_LoadObject("libX11.so.6");
  return library ? reinterpret_cast<Function>(SDL_LoadFunction(library, name)) : nullptr;
}

GetGeometry getGeometry() {
  static const GetGeometry function = x11Function<GetGeometry>("XGetGeometry");
  return function;
}

using InternAtom = Atom (*)(Display*, const char*, Bool);
using GetWindowProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                  unsigned long*, unsigned long*, unsigned char**);
using Free = int (*)(void*);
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

bool fullScreenManaged([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const auto info = systemInfo(window);
  if (!info || info->subsystem != SDL_SYSWM_X11) return true;
  static const auto intern = x11Function<InternAtom>("XInternAtom");
  static const auto property = x11Function<GetWindowProperty>("XGetWindowProperty");
  static const auto release = x11Function<Free>("XFree");
  if (!intern || !property || !release) return true;
  Display* display = info->info.x11.display;
  // A window manager that follows the desktop conventions names its own
  // window on the root; with no such atom on the server, none ever has.
  const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = nullptr;
  const int status = property(display, DefaultRootWindow(display), check, 0, 1, False,
                              AnyPropertyType, &type, &format, &count, &after, &value);
  if (value) release(value);
  return status == Success && count > 0;
#else
  return true;
#endif
}

}  // namespace slate::sdl

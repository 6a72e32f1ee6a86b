// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/window_system.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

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
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using Sync = int (*)(Display*, Bool);

// The window a property names, or 0 where it names none (or the window is
// gone: a window manager that ended may leave its name behind).
Window namedWindow(Display* display, Window on, Atom name) {
  static const auto property = x11Function<GetWindowProperty>("XGetWindowProperty");
  static const auto release = x11Function<Free>("XFree");
  static const auto setHandler = x11Function<SetErrorHandler>("XSetErrorHandler");
  static const auto sync = x11Function<Sync>("XSync");
  if (!property || !release || !setHandler || !sync) return 0;
  // A window that is gone answers with an error, which must not end the program.
  static bool failed = false;
  failed = false;
  sync(display, False);
  const ErrorHandler previous = setHandler([](Display*, XErrorEvent*) {
    failed = true;
    return 0;
  });
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = nullptr;
  const int status =
      property(display, on, name, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &value);
  sync(display, False);
  setHandler(previous);
  Window named = 0;
  if (!failed && status == Success && type == XA_WINDOW && format == 32 && count == 1 && value) {
    named = *reinterpret_cast<Window*>(value);
  }
  if (value) release(value);
  return named;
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

bool fullScreenManaged([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const auto info = systemInfo(window);
  if (!info || info->subsystem != SDL_SYSWM_X11) return true;
  static const auto intern = x11Function<InternAtom>("XInternAtom");
  if (!intern) return true;
  Display* display = info->info.x11.display;
  // A window manager that follows the desktop conventions names a window of
  // its own on the root, and that window names itself; with no such atom on
  // the server, none ever has.
  const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window named = namedWindow(display, DefaultRootWindow(display), check);
  return named != 0 && namedWindow(display, named, check) == named;
#else
  return true;
#endif
}

}  // namespace slate::sdl

// SPDX-License-Identifier: GPL-3.0-or-later
// Small window programs the desktop benchmark measures beside menu1:
//   surface   a bare 960 x 600 window drawn through its own surface, 60 times a second
//   renderer  the same window through SDL's accelerated renderer
//   wait      the desktop host waiting for a key as the programs do
//   poll      the desktop host polled in a loop, as the old programs' waits did
//   tune      the sound device: milliseconds from a tune's call to its first
//             samples taken, at the first tune and again once the device
//             has closed after its quiet time (printed on one line)
// Each signals the socket in SLATE_WINDOW_SHOWN_FD once its first frame shows.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "common/hosts/sdl/host_settings.h"
#include "common/hosts/sdl/sdl_audio.h"
#include "common/hosts/sdl/sdl_desktop_host.h"
#include "common/hosts/sdl/window_keeper.h"
#include "common/platform/errors.h"
#include "common/platform/screen.h"

namespace {

constexpr int kWidth_px = 960;
constexpr int kHeight_px = 600;
constexpr int kFrame_ms = 16;

bool quitRequested(int wait_ms) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, wait_ms) == 0) return false;
  do {
    if (event.type == SDL_QUIT) return true;
  } while (SDL_PollEvent(&event));
  return false;
}

int bareWindow(bool accelerated) {
  int shown = slate::sdl::takeHandedDescriptor(slate::Setting::WindowShownFd);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, accelerated ? "1" : "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth_px, kHeight_px, 0);
  if (!window) return 1;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  if (accelerated) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) return 1;
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 320, 200);
  }
  for (Uint8 frame = 0;; ++frame) {
    if (accelerated) {
      void* pixels = nullptr;
      int pitch = 0;
      SDL_LockTexture(texture, nullptr, &pixels, &pitch);
      SDL_memset(pixels, frame, static_cast<std::size_t>(pitch) * 200);
      SDL_UnlockTexture(texture);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    } else {
      SDL_Surface* surface = SDL_GetWindowSurface(window);
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, frame, 0x55));
      SDL_UpdateWindowSurface(window);
    }
    slate::sdl::signalShown(shown);
    if (quitRequested(kFrame_ms)) break;
  }
  SDL_Quit();
  return 0;
}

// Tells the host about drawing, as the platform does.
class Forwarder : public slate::ScreenListener {
 public:
  explicit Forwarder(slate::Host& host) : host_(host) {}
  void bell() override { host_.bell(); }
  void screenChanged() override { host_.screenChanged(); }

 private:
  slate::Host& host_;
};

int desktopHost(bool busyPoll) {
  slate::Screen screen;
  slate::sdl::SdlDesktopHost host("probe", {});
  Forwarder forwarder(host);
  screen.setListener(&forwarder);
  host.attach(screen);
  screen.clear();
  screen.locate(12, 14);
  screen.print("Waiting...");
  try {
    (void)host.takeKey();
    host.sleepFor(0);  // shows the first frame
    // How long the window was visible before its first frame was in it: the
    // most a chain can flash.
    std::fprintf(stderr, "sdl_probe: window shown %.2f ms before its first frame\n",
                 host.firstFrameGap_s() * 1000);
    for (;;) {
      if (host.takeKey().empty() && !busyPoll) host.waitForKey(slate::kForever_s);
    }
  } catch (const slate::EndRequest&) {
    return 0;
  }
}

double steadyNow_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// From the call to the moment the device has taken the first samples.
double tuneStart_ms(slate::sdl::SdlAudio& audio) {
  const std::vector<slate::Note> tune = {{440, 0.2, 0.2}, {660, 0.2, 0.2}};
  const double called_s = steadyNow_s();
  if (!audio.play(tune, called_s)) return -1;
  const double queued_s = audio.remaining_s();
  while (audio.remaining_s() >= queued_s && steadyNow_s() - called_s < 5) SDL_Delay(0);
  return (steadyNow_s() - called_s) * 1000;
}

int tuneStarts() {
  slate::sdl::SdlAudio audio("sdl_probe", 100, false);
  const double first_ms = tuneStart_ms(audio);
  // The device closes a couple of seconds after the tune; ten is a fault.
  for (int check = 0; audio.isOpen() && check < 200; ++check) {
    SDL_Delay(50);
    audio.closeIfQuiet(steadyNow_s());
  }
  if (audio.isOpen()) return 1;
  const double again_ms = tuneStart_ms(audio);
  audio.close();
  std::printf("%.2f %.2f\n", first_ms, again_ms);
  return first_ms < 0 || again_ms < 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "surface") return bareWindow(false);
    if (mode == "renderer") return bareWindow(true);
    if (mode == "wait") return desktopHost(false);
    if (mode == "poll") return desktopHost(true);
    if (mode == "tune") return tuneStarts();
  } catch (const slate::PlatformError& error) {
    std::fprintf(stderr, "sdl_probe: %s\n", error.what());
    return 1;
  }
  std::fprintf(stderr, "usage: sdl_probe surface|renderer|wait|poll|tune\n");
  return 2;
}

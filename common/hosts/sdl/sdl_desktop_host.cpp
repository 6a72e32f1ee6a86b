// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/sdl_desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "common/hosts/sdl/key_map.h"
#include "common/hosts/sdl/notice_strip.h"
#include "common/hosts/sdl/video_environment.h"
#include "common/hosts/sdl/view_geometry.h"
#include "common/hosts/sdl/window_keeper.h"
#include "common/hosts/sdl/window_system.h"
#include "common/platform/errors.h"
#include "common/platform/music.h"
#include "common/platform/palette.h"
#include "common/platform/screen.h"
#include "common/system/date_text.h"
#include "common/system/wall_clock.h"

namespace slate::sdl {
namespace {

// Room left for the window's title bar when picking the scale that fits.
constexpr int kTitleBarAllowance_px = 48;
// A normal end lets queued background music finish, but never for long.
constexpr double kEndDrainLimit_s = 10;
// Waits longer than this sleep until an event, with no timer at all.
constexpr double kLongestTimedWait_s = 1e6;

double steadyNow_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

[[noreturn]] void noWindow(const std::string& why) {
  SDL_Quit();
  throw PlatformError("cannot open a window (" + why + "); use " + settingName(Setting::Host) +
                      "=headless for scripted runs");
}

[[noreturn]] void noWindowSdl(const char* what) {
  noWindow(std::string(what) + ": " + SDL_GetError());
}

// SDL falls back to an invisible off-screen window when there is no display;
// only a user who asks for such a driver gets one.
void startVideo() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const bool driverChosen = chosen && *chosen;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool hasDisplay = display && *display;
  const bool hasWayland = wayland && *wayland;
  if (!driverChosen) {
    if (!hasDisplay && !hasWayland) noWindow("no display: DISPLAY is not set");
    // Without a Wayland session only X11 can work; trying the others would
    // only print their complaints.
    if (!hasWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  int started = 0;
  {
    const VideoStartEnvironment quickStart(videoStartVariables());
    started = SDL_Init(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    if (!driverChosen && hasDisplay) {
      noWindow(std::string("display ") + display + ": " + SDL_GetError());
    }
    noWindowSdl("video");
  }
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (!driverChosen && driver != "x11" && driver != "wayland") {
    noWindow("no display: only the " + std::string(driver) + " video driver started");
  }
}

}  // namespace

SdlDesktopHost::SdlDesktopHost(std::string programName, HostSettings settings)
    : programName_(std::move(programName)),
      settings_(std::move(settings)),
      audio_(programName_, settings_.volume_percent, settings_.soundMissing) {
  shownSignal_ = takeHandedDescriptor(Setting::WindowShownFd);
  oldWindow_ = takeHandedDescriptor(Setting::OldWindowFd);
  createWindow();
}

// After the first screen is shown: starting the daemon may take a moment.
void SdlDesktopHost::openSpeech() {
  speechOpened_ = true;
  SpeakerOpening opening = openSpeechDispatcher(settings_.speechLibrary, "slate");
  speaker_ = std::move(opening.speaker);
  if (speaker_) return;
  speechMissing_ = true;
  notices_.post(opening.failure, steadyNow_s());
  present();
}

SdlDesktopHost::~SdlDesktopHost() {
  signalShown(shownSignal_);
  letGoOfOldWindow(oldWindow_);
  // After a hand-over the exec follows and the keeper still shows the window:
  // tearing it down here would take the last frame away.
  if (handedOff_) return;
  audio_.close();
  SDL_FreeSurface(converted_);
  SDL_FreeSurface(indexed_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlDesktopHost::createWindow() {
  // The window's own surface: a software blit, no GL stack, no extra threads.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, programName_.c_str());
  startVideo();

  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  Size size;
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (settings_.place) {
    const WindowPlace& place = *settings_.place;
    x = place.x_px;
    y = place.y_px;
    size = {place.w_px, place.h_px};
    if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    int scale = 1;
    SDL_Rect usable{0, 0, 0, 0};
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    const Size room{usable.w, usable.h - kTitleBarAllowance_px};
    if (settings_.scale) {
      scale = *settings_.scale;
    } else if (known) {
      scale = fittingScale(room, settings_.aspect);
    }
    size = scaledSize(scale, settings_.aspect);
    // Filling, the window opens as large as the screen has room for.
    // (never below one step).
    if (const Size filling = fillingSize(room, settings_.aspect);
        settings_.fit == Fit::Fill && known && filling.h_px > size.h_px) {
      size = filling;
    }
  }
  window_ = SDL_CreateWindow(programName_.c_str(), x, y, size.w_px, size.h_px, flags);
  if (!window_) noWindowSdl("window");
  fullscreen_ = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  windowed_ = {x, y, size.w_px, size.h_px, false};
  if (!fullscreen_) windowed_ = currentPlace();
  // Handed full screen with no window manager: the window, not yet shown,
  // covers the display as F11 would have it.
  if (fullscreen_ && !fullScreenManaged(window_) && SDL_SetWindowFullscreen(window_, 0) == 0) {
    fullscreen_ = enterFullscreen();
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth_px / 2, kScreenHeight_px / 2);

  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 &&
      mode.refresh_rate > 0) {
    pacer_ = PresentPacer(1.0 / mode.refresh_rate);
  }

  indexed_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth_px, kScreenHeight_px, 8,
                                            SDL_PIXELFORMAT_INDEX8);
  if (!indexed_) noWindowSdl("surface");
  SDL_Color colours[kPalette.size()];
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    colours[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b, 0xFF};
  }
  SDL_SetPaletteColors(indexed_->format->palette, colours, 0, static_cast<int>(kPalette.size()));
}

void SdlDesktopHost::attach(const Screen& screen) {
  screen_ = &screen;
}

// --- events and waiting -------------------------------------------------

void SdlDesktopHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      throw EndRequest{0, {}};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          throw EndRequest{0, {}};
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (everShown_) present();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      const KeyDown key = mapKeyDown(event.key.keysym.sym, event.key.keysym.mod);
      if (key.toggleFullscreen) {
        if (!event.key.repeat) toggleFullscreen();
      } else {
        // Any key the user presses has seen the notice off.
        notices_.keyPressed();
        if (!key.key.empty()) keys_.push_back(key.key);
      }
      break;
    }
    case SDL_TEXTINPUT:
      notices_.keyPressed();
      for (char c : mapTextInput(event.text.text)) keys_.emplace_back(1, c);
      break;
    default:
      break;
  }
}

void SdlDesktopHost::pumpPending() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

void SdlDesktopHost::pumpUntil(double deadline_s, bool stopAtKey) {
  for (;;) {
    pumpPending();
    if (stripStale()) present();
    if (stopAtKey && !keys_.empty()) return;
    const double now_s = steadyNow_s();
    audio_.closeIfQuiet(now_s);
    if (now_s >= deadline_s) return;
    // A notice whose time is up is taken away, and a quiet sound device
    // closed, even while nothing else happens.
    const double wake_s = std::min({deadline_s, notices_.endsAt_s(), audio_.closesAt_s()});
    SDL_Event event;
    int got = 0;
    if (wake_s <= now_s) continue;
    if (wake_s - now_s > kLongestTimedWait_s) {
      got = SDL_WaitEvent(&event);
      // Waiting for ever on an event queue that is gone would hang.
      if (!got) throw PlatformError(std::string("lost the window's events: ") + SDL_GetError());
    } else {
      got = SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil((wake_s - now_s) * 1000)));
    }
    if (got) handle(event);
  }
}

void SdlDesktopHost::showPendingBeforeWait() {
  if (screen_ && (!everShown_ || screen_->version() != shownVersion_ || stripStale())) present();
  speakChanges();
}

void SdlDesktopHost::speakChanges() {
  if (settings_.speech && !speechOpened_ && everShown_) openSpeech();
  if (!speaker_ || !screen_ || screen_->version() == spokenVersion_) return;
  spokenVersion_ = screen_->version();
  std::vector<std::string> rows;
  for (int row = 1; row <= kTextRows; ++row) rows.push_back(screen_->spokenRow(row));
  const std::vector<std::string> lines = spokenLines_.take(rows);
  if (!lines.empty()) speaker_->say(lines);
}

std::string SdlDesktopHost::takeKey() {
  pumpPending();
  audio_.closeIfQuiet(steadyNow_s());
  if (screen_ &&
      ((pacer_.due(steadyNow_s()) && screen_->version() != shownVersion_) || stripStale())) {
    present();
  }
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void SdlDesktopHost::waitForKey(double timeout_s) {
  const double deadline_s = steadyNow_s() + timeout_s;
  pumpPending();
  if (!keys_.empty()) return;
  showPendingBeforeWait();
  pumpUntil(deadline_s, true);
}

void SdlDesktopHost::sleepFor(double seconds) {
  // The steady clock: a pause across midnight (or a clock change) still ends on time.
  const double deadline_s = steadyNow_s() + seconds;
  pumpPending();
  showPendingBeforeWait();
  pumpUntil(deadline_s, false);
}

// --- the screen ---------------------------------------------------------

void SdlDesktopHost::screenChanged() {
  if (!screen_ || screen_->version() == shownVersion_) return;
  if (pacer_.changed(steadyNow_s())) {
    pumpPending();
    present();
  }
}

void SdlDesktopHost::present() {
  if (!screen_ || !window_) return;
  // The first frame is composed before the window is mapped, so the window
  // is empty for as short a time as possible (a chain's only flash).
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;

  const Screen::Pixels& pixels = screen_->pixels();
  auto* rows = static_cast<std::uint8_t*>(indexed_->pixels);
  for (int y = 0; y < kScreenHeight_px; ++y) {
    std::memcpy(rows + y * indexed_->pitch, pixels.data() + y * kScreenWidth_px, kScreenWidth_px);
  }
  if (!converted_ || converted_->format->format != target->format->format) {
    SDL_FreeSurface(converted_);
    converted_ = SDL_CreateRGBSurfaceWithFormat(
        0, kScreenWidth_px, kScreenHeight_px, target->format->BitsPerPixel, target->format->format);
    if (!converted_) return;
    SDL_SetSurfaceBlendMode(converted_, SDL_BLENDMODE_NONE);
  }
  SDL_BlitSurface(indexed_, nullptr, converted_, nullptr);

  // Without a window manager a full-screen window keeps its own size while
  // SDL's surface has the display's: the picture goes where it is seen.
  Size area{target->w, target->h};
  if (fullscreen_) {
    if (const auto real = drawableSize(window_)) {
      area = {std::min(area.w_px, real->w_px), std::min(area.h_px, real->h_px)};
    }
  }
  const View view = layoutView(area, settings_.aspect, settings_.fit);
  const Rect& screen = view.screen;
  const int right = screen.x_px + screen.w_px;
  const int bottom = view.strip.y_px + view.strip.h_px;
  const int height = bottom - screen.y_px;
  const SDL_Rect bars[] = {
      {0, 0, target->w, screen.y_px},
      {0, bottom, target->w, target->h - bottom},
      {0, screen.y_px, screen.x_px, height},
      {right, screen.y_px, target->w - right, height},
  };
  SDL_FillRects(target, bars, 4, SDL_MapRGB(target->format, 0, 0, 0));
  SDL_Rect destination{screen.x_px, screen.y_px, screen.w_px, screen.h_px};
  SDL_BlitScaled(converted_, nullptr, target, &destination);
  const std::string& notice = notices_.shown(steadyNow_s());
  stripShown_ = notice;
  stripFailureShown_ = notices_.isFailure();
  drawNoticeStrip(target, view.strip, view.scale, notice, stripFailureShown_);

  const double show_s = steadyNow_s();
  if (!everShown_) SDL_ShowWindow(window_);
  SDL_UpdateWindowSurface(window_);

  const double end_s = steadyNow_s();
  shownVersion_ = screen_->version();
  pacer_.shown(end_s);
  if (!everShown_) {
    everShown_ = true;
    firstFrameGap_s_ = end_s - show_s;
    signalShown(shownSignal_);
    letGoOfOldWindow(oldWindow_);
    if (!heldNotes_.empty()) soundNow(std::exchange(heldNotes_, {}));
  }
}

// --- the notice strip -----------------------------------------------------

bool SdlDesktopHost::stripStale() {
  const std::string& text = notices_.shown(steadyNow_s());  // forgets one whose time is up
  return everShown_ && (text != stripShown_ || notices_.isFailure() != stripFailureShown_);
}

void SdlDesktopHost::notice(std::string_view text) {
  notices_.post(text, steadyNow_s());
  if (everShown_) present();
}

void SdlDesktopHost::showFailure(std::string_view report) {
  if (closed_ || !window_) return;
  notices_.postFailure(report);
  try {
    // Keys typed before the failure must not take the report away unseen.
    pumpPending();
    keys_.clear();
    present();
    pumpUntil(kForever_s, true);
  } catch (const EndRequest&) {
    // Closing the window is as good as a key.
  }
}

void SdlDesktopHost::toggleFullscreen() {
  if (!fullscreen_) {
    // The frame's corner, as a hop hands it on (without a window manager,
    // the only case that moves the window back itself, the two are one).
    windowed_ = handedPlace();
    fullscreen_ = enterFullscreen();
  } else {
    leaveFullscreen();
  }
  if (everShown_) present();
}

bool SdlDesktopHost::enterFullscreen() {
  if (fullScreenManaged(window_)) {
    return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  }
  // Nobody would act on SDL's request: the window covers the display itself.
  // (A window manager of the older kind, which says nothing on the root,
  // places its frame there instead, title bar and all.)
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) {
    return false;
  }
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  covering_ = true;
  return true;
}

void SdlDesktopHost::leaveFullscreen() {
  if (covering_) {
    SDL_SetWindowSize(window_, windowed_.w_px, windowed_.h_px);
    SDL_SetWindowPosition(window_, windowed_.x_px, windowed_.y_px);
    covering_ = false;
    fullscreen_ = false;
    return;
  }
  if (SDL_SetWindowFullscreen(window_, 0) == 0) fullscreen_ = false;
}

WindowPlace SdlDesktopHost::currentPlace() const {
  if (fullscreen_) {
    WindowPlace place = windowed_;
    place.fullscreen = true;
    return place;
  }
  WindowPlace place;
  SDL_GetWindowPosition(window_, &place.x_px, &place.y_px);
  SDL_GetWindowSize(window_, &place.w_px, &place.h_px);
  return place;
}

WindowPlace SdlDesktopHost::handedPlace() const {
  // The next window is made at the frame's corner, where a window manager
  // puts a new frame: handing on the drawing area's corner would move the
  // window down by the title bar at every hop.
  WindowPlace place = currentPlace();
  if (place.fullscreen) return place;
  int top = 0;
  int left = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
    place.x_px -= left;
    place.y_px -= top;
  }
  return place;
}

// --- sound --------------------------------------------------------------

bool SdlDesktopHost::soundNow(const std::vector<Note>& notes) {
  const bool sounding = audio_.play(notes, steadyNow_s());
  if (const std::string said = audio_.takeNotice(); !said.empty()) notice(said);
  return sounding;
}

bool SdlDesktopHost::sound(const std::vector<Note>& notes) {
  if (screen_ && !everShown_) {
    heldNotes_.insert(heldNotes_.end(), notes.begin(), notes.end());
    return false;
  }
  return soundNow(notes);
}

void SdlDesktopHost::playNotes(const Tune& tune) {
  const std::vector<Note>& notes = tune.notes;
  if (tune.background) {
    sound(notes);
    return;
  }
  // The screen so far is shown before the tune, and before the device opens.
  showPendingBeforeWait();
  const bool sounding = sound(notes);
  if (!sounding) {
    // Silent, but a foreground tune still takes its time, as the programs expect.
    pumpUntil(steadyNow_s() + tune.duration_s(), false);
    return;
  }
  for (double left_s = audio_.remaining_s(); left_s > 0; left_s = audio_.remaining_s()) {
    pumpUntil(steadyNow_s() + left_s, false);
  }
  pumpUntil(steadyNow_s() + audio_.deviceBuffer_s(), false);
}

void SdlDesktopHost::playMusic(std::string_view, const Tune& tune) {
  playNotes(tune);
}

void SdlDesktopHost::beep() {
  // One warning tone at a time: a held key must not pile up seconds of beeps.
  if (steadyNow_s() < alertEnd_s_) return;
  if (sound({sound::beepNote()})) alertEnd_s_ = steadyNow_s() + audio_.remaining_s();
}

void SdlDesktopHost::bell() {
  if (steadyNow_s() < alertEnd_s_) return;
  if (sound({sound::bellNote()})) alertEnd_s_ = steadyNow_s() + audio_.remaining_s();
}

// --- clock and date -----------------------------------------------------

double SdlDesktopHost::secondsSinceMidnight() {
  return wallTimeNow().secondsSinceMidnight();
}

std::string SdlDesktopHost::dateText() {
  const LocalTime today = wallTimeNow().local;
  return slate::dateText(today.year, today.month, today.day);
}

LocalTime SdlDesktopHost::localTime() {
  return wallTimeNow().local;
}

// --- leaving ------------------------------------------------------------

void SdlDesktopHost::leaving(std::string_view program) {
  if (closed_) return;
  try {
    showPendingBeforeWait();
    if (program.empty()) {
      // Let queued background music finish; closing the window cuts it short.
      const double limit_s = steadyNow_s() + kEndDrainLimit_s;
      for (double left_s = audio_.remaining_s(); left_s > 0 && steadyNow_s() < limit_s;
           left_s = audio_.remaining_s()) {
        pumpUntil(std::min(limit_s, steadyNow_s() + left_s), false);
      }
      return;
    }
  } catch (const EndRequest&) {
    if (program.empty()) return;
  }
  // A sibling that is not there is an error while the window still shows.
  siblingExecutable(program);
  handOn_ = windowPlaceVariables(handedPlace());
  for (auto& finding : findingsToHandOn()) handOn_.push_back(std::move(finding));
  // An open device goes with the exec: closing it first would wait for its
  // thread. Only a keeper holding every descriptor needs it closed.
  const int connection = windowConnection(window_);
  if (connection < 0) audio_.close();
  if (everShown_) {
    const std::optional<KeptWindow> kept = keepWindowAcrossExec(connection);
    handedOff_ = kept.has_value();
    if (kept) handOn_.emplace_back(kept->variable, std::to_string(kept->fd));
  }
}

HandOnSettings SdlDesktopHost::findingsToHandOn() const {
  HandOnSettings findings;
  if (audio_.missing()) findings.emplace_back(kSoundDeviceVariable, kNoSoundDevice);
  if (speechMissing_) findings.emplace_back(kSpeechVariable, kSpeechOff);
  return findings;
}

void SdlDesktopHost::chain(const ChainHandOver& handOver) {
  execChain(handOver, [this] { return handOn_; });
}

}  // namespace slate::sdl

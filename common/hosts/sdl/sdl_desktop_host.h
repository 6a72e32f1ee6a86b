// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop host: the screen in an SDL2 window, keys from it, square-wave
// sound, the local clock. Only this folder sees SDL.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "common/hosts/exec/exec_chain.h"
#include "common/hosts/sdl/host_settings.h"
#include "common/hosts/sdl/notice_board.h"
#include "common/hosts/sdl/present_pacer.h"
#include "common/hosts/sdl/sdl_audio.h"
#include "common/hosts/sdl/speech.h"
#include "common/hosts/sdl/view_geometry.h"
#include "common/platform/host.h"
#include "common/text/changed_lines.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace slate::sdl {

class SdlDesktopHost final : public Host {
 public:
  // Throws PlatformError when no window can be opened.
  SdlDesktopHost(std::string programName, HostSettings settings);
  ~SdlDesktopHost() override;
  SdlDesktopHost(const SdlDesktopHost&) = delete;
  SdlDesktopHost& operator=(const SdlDesktopHost&) = delete;

  void attach(const Screen& screen) override;
  std::string takeKey() override;
  void waitForKey(double timeout_s) override;
  double secondsSinceMidnight() override;
  void sleepFor(double seconds) override;
  void screenChanged() override;
  void playMusic(std::string_view text, const Tune& tune) override;
  void beep() override;
  void bell() override;
  std::string dateText() override;
  LocalTime localTime() override;
  std::optional<std::uint32_t> fixedSeed() override { return settings_.seed; }
  // In the strip below the screen, until the next key or for 10 seconds.
  void notice(std::string_view text) override;
  // In the strip, until a key or the window's close.
  void showFailure(std::string_view report) override;
  std::string scoresFolder() override { return settings_.scoresFolder; }
  void leaving(std::string_view program) override;
  void chain(const ChainHandOver& handOver) override;

  // For measurements: how long the window was visible before its first
  // frame was in it (0 until then).
  double firstFrameGap_s() const { return firstFrameGap_s_; }
  // What the strip shows (for tests).
  const std::string& stripShown() const { return stripShown_; }
  // What this program found missing, handed to the next so that it neither
  // looks again nor says so again: the sound device, speech.
  HandOnSettings findingsToHandOn() const;

 private:
  void createWindow();
  // Handles events until a key waits (if stopAtKey) or the steady clock
  // reaches deadline_s. Throws EndRequest when the window is closed.
  void pumpUntil(double deadline_s, bool stopAtKey);
  void pumpPending();
  void handle(const SDL_Event& event);
  void showPendingBeforeWait();
  void openSpeech();
  // Says the rows that changed since the last wait, when speech is on.
  void speakChanges();
  void present();
  // Whether the strip shows something other than what it should now.
  bool stripStale();
  void toggleFullscreen();
  bool enterFullscreen();
  void leaveFullscreen();
  void playNotes(const Tune& tune);
  // Plays the notes, or holds them until the first screen is shown, so that
  // opening the sound device never delays it.
  bool sound(const std::vector<Note>& notes);
  bool soundNow(const std::vector<Note>& notes);
  WindowPlace currentPlace() const;
  // The place for the next program: the frame's corner, not the drawing area's.
  WindowPlace handedPlace() const;

  std::string programName_;
  HostSettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* indexed_ = nullptr;    // the screen's colour numbers
  SDL_Surface* converted_ = nullptr;  // the same in the window's pixel format
  const Screen* screen_ = nullptr;
  std::uint64_t shownVersion_ = 0;
  bool everShown_ = false;
  bool fullscreen_ = false;
  // Full screen with no window manager to ask: the window laid over the
  // display by the host itself.
  bool covering_ = false;
  WindowPlace windowed_;  // the place to return to from full screen, its frame's corner
  PresentPacer pacer_{1.0 / 60};
  std::deque<std::string> keys_;
  SdlAudio audio_;
  std::vector<Note> heldNotes_;  // sounds asked for before the first screen
  double alertEnd_s_ = 0;        // steady-clock time the last beep or bell ends
  bool closed_ = false;
  bool handedOff_ = false;
  HandOnSettings handOn_;  // the window's place, for the next program
  int shownSignal_ = -1;
  int oldWindow_ = -1;  // the previous program's window, kept until this one shows
  double firstFrameGap_s_ = 0;
  NoticeBoard notices_;
  std::string stripShown_;  // the text last drawn in the strip
  std::unique_ptr<Speaker> speaker_;
  bool speechOpened_ = false;
  bool speechMissing_ = false;  // asked for and not found: said once, handed on
  ChangedLines spokenLines_;
  std::uint64_t spokenVersion_ = 0;
  bool stripFailureShown_ = false;
};

}  // namespace slate::sdl

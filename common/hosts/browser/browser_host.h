// SPDX-License-Identifier: GPL-3.0-or-later
// The browser host: the screen on the page's canvas, keys from the page,
// sound through WebAudio, the score file in the browser's storage. Waits
// suspend the module (ASYNCIFY) until a key or the deadline, so a waiting
// program costs the page nothing. A chain runs the next program on this
// host with the block in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/host.h"
#include "common/platform/music.h"
#include "common/text/changed_lines.h"

namespace slate::web {

// The page's fixed settings for tests: a seed, a date and a clock from its
// address.
struct BrowserSettings {
  std::optional<std::uint32_t> seed;
  std::string date;  // "20 Dec 2026"; "" for today
  // Seconds since midnight at the start: the clock then moves only by the
  // programs' own pauses and tunes, as the headless host's does, so what
  // is dated (the history) is the same as a desktop run's. Nothing: the
  // wall clock.
  std::optional<double> clock_s;
  std::string scoresFolder = "/scores";
  // The pupil the learning platform the page runs in signed in (code page
  // bytes); none outside one.
  GivenPupil pupil;
};

class BrowserHost final : public Host {
 public:
  explicit BrowserHost(BrowserSettings settings)
      : settings_(std::move(settings)), fixedNow_s_(settings_.clock_s) {}

  void attach(const Screen& screen) override { screen_ = &screen; }
  std::string takeKey() override;
  void waitForKey(double timeout_s) override;
  double secondsSinceMidnight() override;
  void sleepFor(double seconds) override;
  // Nothing shows before the module yields, so the screen is shown at each wait.
  void screenChanged() override {}
  void playMusic(std::string_view text, const Tune& tune) override;
  void beep() override;
  void bell() override;
  std::string dateText() override;
  LocalTime localTime() override;
  std::optional<std::uint32_t> fixedSeed() override { return settings_.seed; }
  std::string scoresFolder() override { return settings_.scoresFolder; }
  GivenPupil givenPupil() override { return settings_.pupil; }
  void notice(std::string_view text) override;
  void showFailure(std::string_view report) override;
  void leaving(std::string_view) override;
  void chain(const ChainHandOver&) override {}  // the runner starts the next program here

  // Shows the screen and waits for any key (after the last program ended).
  void waitForAnyKey();

 private:
  void show();
  void suspendUntil(double deadline_s, bool wantKey);
  // Plays the notes; false when the page has no sound yet.
  bool play(const std::vector<Note>& notes);
  void alert(const Note& note);

  // Moves the fixed clock, when there is one, as the headless host moves
  // its own; a wait for a key lets no time pass, as a key script with the
  // key ready does.
  void passTime(double seconds);

  BrowserSettings settings_;
  std::optional<double> fixedNow_s_;
  const Screen* screen_ = nullptr;
  std::optional<std::uint64_t> textVersion_;
  ChangedLines spokenLines_;  // what the page's live region says
  double alertEnd_s_ = 0;
};

// The host with the page's own settings (today's date, no fixed seed), for
// a run the runner starts.
std::unique_ptr<Host> makeBrowserHost(std::string_view programName);

}  // namespace slate::web

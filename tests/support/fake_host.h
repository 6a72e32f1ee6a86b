// SPDX-License-Identifier: GPL-3.0-or-later
// The in-process host of the unit tests: keys from a queue, each arriving a
// virtual wait after the one before it was taken; a virtual clock that moves
// only when the program sleeps or waits; bells, beeps and music recorded;
// and, once a screen is attached, what it showed at every pause and at every
// key the program took, so a test sees the order things appear in.
#pragma once

#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/platform/errors.h"
#include "common/platform/host.h"
#include "common/platform/platform.h"
#include "common/platform/printer_backend.h"
#include "common/platform/screen.h"
#include "common/program_frame/program_frame.h"
#include "common/state/shared_state.h"

namespace slate::test {

class FakeHost : public Host {
 public:
  explicit FakeHost(double clock_s = 36000)
      : start_s_(clock_s), elapsed_s_(clock_s), lastTaken_s_(clock_s) {}

  // The key arrives wait_s of virtual time after the previous key was taken.
  void addKey(std::string key, double wait_s = 0) { keys_.push_back({std::move(key), wait_s}); }
  void addKeys(const std::vector<std::string>& newKeys) {
    for (const std::string& key : newKeys) addKey(key);
  }
  std::size_t keysLeft() const { return keys_.size(); }

  // Each sleep lasts at most this long, as a host that wakes early does.
  void setLongestSleep(double seconds) { longestSleep_s_ = seconds; }

  // Virtual time since midnight of the first day; never goes back.
  double elapsed_s() const { return elapsed_s_; }

  // The screen at one moment: text rows 1..25 and every pixel.
  struct Moment {
    double t_s;
    double length_s;  // of a pause; 0 for a key
    std::string key;  // "" for a pause
    std::vector<std::string> rows;
    Screen::Pixels pixels;

    const std::string& row(int r) const { return rows[static_cast<std::size_t>(r - 1)]; }
  };
  std::vector<Moment> pauses;  // at the start of each sleep
  std::vector<Moment> keys;    // as each key is handed over

  int bells = 0;
  int beeps = 0;
  int keysTaken = 0;
  std::vector<std::string> music;
  std::vector<std::string> notices;
  std::vector<std::string> chainedTo;  // the chains carried out, in process
  std::vector<std::string> blocks;     // the block each chain handed over
  GivenPupil given;                    // the pupil signed in from outside

  void attach(const Screen& screen) override { screen_ = &screen; }
  std::string takeKey() override {
    if (keys_.empty() || elapsed_s_ < arrival_s()) return "";
    std::string key = std::move(keys_.front().key);
    keys_.pop_front();
    lastTaken_s_ = elapsed_s_;
    ++keysTaken;
    if (screen_) keys.push_back(moment(0, key));
    return key;
  }
  void waitForKey(double timeout_s) override {
    if (keys_.empty()) {
      if (std::isinf(timeout_s)) throw KeyScriptEnded{};
      advance(timeout_s);
      return;
    }
    advance(std::min(timeout_s, arrival_s() - elapsed_s_));
  }
  double secondsSinceMidnight() override { return std::fmod(elapsed_s_, 86400.0); }
  void sleepFor(double seconds) override {
    if (screen_) pauses.push_back(moment(seconds, ""));
    advance(std::min(seconds, longestSleep_s_));
  }
  void screenChanged() override {}
  void playMusic(std::string_view text, const Tune&) override { music.emplace_back(text); }
  void beep() override { ++beeps; }
  void bell() override { ++bells; }
  std::string dateText() override { return "1 Jan 2026"; }
  LocalTime localTime() override { return {2026, 1, 1, 10, 0, 0}; }
  void notice(std::string_view text) override { notices.emplace_back(text); }
  void showFailure(std::string_view report) override { notices.emplace_back(report); }
  std::optional<std::uint32_t> fixedSeed() override { return 1; }
  GivenPupil givenPupil() override { return given; }
  void leaving(std::string_view) override {}
  void chain(const ChainHandOver& handOver) override {
    chainedTo.emplace_back(handOver.program);
    blocks.emplace_back(handOver.block);
  }

 private:
  struct Key {
    std::string key;
    double wait_s;
  };
  double arrival_s() const { return lastTaken_s_ + keys_.front().wait_s; }
  Moment moment(double length_s, const std::string& key) const {
    Moment m{elapsed_s_, length_s, key, {}, screen_->pixels()};
    for (int r = 1; r <= kTextRows; ++r) m.rows.push_back(screen_->textRow(r));
    return m;
  }
  void advance(double seconds) {
    if (seconds > 0) elapsed_s_ += seconds;
    // A wait that never ends fails the test instead of hanging it.
    if (elapsed_s_ - start_s_ > kLongestRun_s) throw std::runtime_error("virtual clock ran away");
  }

  static constexpr double kLongestRun_s = 3600;

  const Screen* screen_ = nullptr;
  std::deque<Key> keys_;
  double start_s_;
  double elapsed_s_;
  double lastTaken_s_;
  double longestSleep_s_ = kForever_s;
};

// One program's frame on the fake host, its screen attached as the runner
// attaches it.
struct Rig {
  explicit Rig(ProgramId id, double clock_s = 36000)
      : host(clock_s),
        platform(host, state, [] { return std::unique_ptr<PrinterBackend>(); }),
        frame(platform, id) {
    host.attach(platform.screen);
  }

  Screen& screen() { return platform.screen; }

  FakeHost host;
  SharedState state;
  Platform platform;
  ProgramFrame frame;
};

}  // namespace slate::test

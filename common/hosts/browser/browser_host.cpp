// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/browser/browser_host.h"

#include <emscripten.h>

#include <cmath>

#include "common/hosts/browser/page_calls.h"
#include "common/hosts/sound/square_synth.h"
#include "common/platform/screen.h"
#include "common/system/date_text.h"
#include "common/system/wall_clock.h"

namespace slate::web {
namespace {

constexpr double kDay_s = 24 * 60 * 60;

double steadyNow_s() {
  return emscripten_get_now() / 1000;
}

}  // namespace

void BrowserHost::show() {
  if (!screen_) return;
  showPixels(screen_->pixels().data());
  // The text too, only when the screen changed since it was last handed over.
  if (textVersion_ == screen_->version()) return;
  textVersion_ = screen_->version();
  std::string text;
  std::vector<std::string> rows;
  for (int row = 1; row <= kTextRows; ++row) {
    text += screen_->textRow(row);
    rows.push_back(screen_->spokenRow(row));
  }
  std::string lines;
  for (const std::string& line : spokenLines_.take(rows))
    lines += (lines.empty() ? "" : "\n") + line;
  showText(text, lines);
}

void BrowserHost::suspendUntil(double deadline_s, bool wantKey) {
  show();
  for (;;) {
    const double left_s = deadline_s - steadyNow_s();
    if (left_s <= 0) return;
    suspend(left_s * 1000, wantKey);
    // A key ends a wait for one; a timer may fire a little early.
    if (wantKey) return;
  }
}

std::string BrowserHost::takeKey() {
  return nextKey();
}

void BrowserHost::waitForKey(double timeout_s) {
  suspendUntil(steadyNow_s() + timeout_s, true);
}

void BrowserHost::sleepFor(double seconds) {
  suspendUntil(steadyNow_s() + seconds, false);
  passTime(seconds);
}

void BrowserHost::passTime(double seconds) {
  if (fixedNow_s_ && seconds > 0) *fixedNow_s_ = *fixedNow_s_ + seconds;
}

bool BrowserHost::play(const std::vector<Note>& notes) {
  std::vector<std::int16_t> samples;
  const sound::SynthFormat format;
  sound::appendNotes(samples, notes, format);
  return playSamples(samples.data(), samples.size(), format.rate_hz) >= 0;
}

void BrowserHost::playMusic(std::string_view, const Tune& tune) {
  const bool sounding = play(tune.notes);
  if (tune.background) return;
  // Silent or not, a foreground tune takes its time, as the programs expect.
  const double left_s = sounding ? soundLeft_s() : tune.duration_s();
  suspendUntil(steadyNow_s() + left_s, false);
  passTime(tune.duration_s());
}

void BrowserHost::alert(const Note& note) {
  // One warning tone at a time: a held key must not pile up seconds of beeps.
  if (steadyNow_s() < alertEnd_s_) return;
  if (play({note})) alertEnd_s_ = steadyNow_s() + soundLeft_s();
}

void BrowserHost::beep() {
  alert(sound::beepNote());
}

void BrowserHost::bell() {
  alert(sound::bellNote());
}

double BrowserHost::secondsSinceMidnight() {
  if (fixedNow_s_) return std::fmod(*fixedNow_s_, kDay_s);
  return wallTimeNow().secondsSinceMidnight();
}

std::string BrowserHost::dateText() {
  if (!settings_.date.empty()) return settings_.date;
  const LocalTime today = wallTimeNow().local;
  return slate::dateText(today.year, today.month, today.day);
}

LocalTime BrowserHost::localTime() {
  LocalTime time = wallTimeNow().local;
  if (const auto fixed = parseDateText(settings_.date)) {
    time.year = fixed->year;
    time.month = fixed->month;
    time.day = fixed->day;
  }
  if (fixedNow_s_) {
    time.setTimeOfDay(static_cast<int>(std::floor(secondsSinceMidnight())));
  }
  return time;
}

void BrowserHost::notice(std::string_view text) {
  showNotice(text, false);
}

void BrowserHost::showFailure(std::string_view report) {
  showNotice(report, true);
  // Keys typed before the failure must not take the report away unseen.
  while (!nextKey().empty()) {
  }
  waitForAnyKey();
}

void BrowserHost::waitForAnyKey() {
  while (nextKey().empty()) suspendUntil(kForever_s, true);
}

void BrowserHost::leaving(std::string_view) {
  show();
}

std::unique_ptr<Host> makeBrowserHost(std::string_view) {
  return std::make_unique<BrowserHost>(BrowserSettings{});
}

}  // namespace slate::web

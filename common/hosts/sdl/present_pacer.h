// SPDX-License-Identifier: GPL-3.0-or-later
// When to show the screen: at most once a display refresh while a program
// draws, and always before it waits, so motion is seen and nothing is shown
// twice. The first screen waits for the program's first wait: shown at its
// first drawing it would be half drawn (often still blank). Times are seconds
// on any steady clock.
#pragma once

namespace slate::sdl {

class PresentPacer {
 public:
  explicit PresentPacer(double refresh_s) : refresh_s_(refresh_s) {}

  // The screen changed at now_s; true if it should be shown at once (never
  // before the first screen has been shown at a wait).
  bool changed(double now_s);
  // An unshown change waits for the next refresh, or for a wait.
  bool pending() const { return pending_; }
  // Whether the pending change's refresh slot has come.
  bool due(double now_s) const { return pending_ && now_s - lastShown_s_ >= refresh_s_; }
  void shown(double now_s);

 private:
  double refresh_s_;
  double lastShown_s_ = -1e300;
  bool pending_ = false;
  bool everShown_ = false;
};

}  // namespace slate::sdl

// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's notice strip shows, and for how long: a notice stands
// until the next key or for 10 seconds, whichever comes first; a failure
// report stands until the program ends. Times are seconds on any steady clock.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/platform/host.h"

namespace slate::sdl {

class NoticeBoard {
 public:
  static constexpr double kShownFor_s = 10;

  // Replaces whatever is shown.
  void post(std::string_view text, double now_s);
  void postFailure(std::string_view report);
  void keyPressed();

  // The text to show at now_s ("" for none); forgets a notice whose time is up.
  const std::string& shown(double now_s);
  bool isFailure() const { return failure_; }
  // When the shown text goes by itself, or kForever_s.
  double endsAt_s() const { return text_.empty() || failure_ ? kForever_s : ends_s_; }

 private:
  std::string text_;
  double ends_s_ = kForever_s;
  bool failure_ = false;
};

// A notice's text laid out in a strip of whole-pixel glyphs 8 x 8 at a scale:
// the largest scale (up to maxScale) at which the words fit, broken between
// words where it can and inside a word (a long path) where it must; at scale
// 1 what does not fit ends in "...".
struct NoticeLines {
  int glyphScale = 1;
  std::vector<std::string> lines;
};

inline constexpr int kNoticeLineGap_px = 2;  // between lines, at glyph scale 1

NoticeLines layoutNotice(std::string_view text, int width_px, int height_px, int maxScale);

}  // namespace slate::sdl

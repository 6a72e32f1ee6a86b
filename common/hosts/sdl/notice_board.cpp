// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/notice_board.h"

#include <algorithm>

#include "common/text/word_wrap.h"

namespace slate::sdl {

namespace {

constexpr int kGlyph_px = 8;

// At scale 1 a height of 28 gives (28 + 2) / 10 = 3 lines: three glyphs of 8 and two gaps of 2.
int linesThatFit(int height_px, int scale) {
  const int pitch_px = (kGlyph_px + kNoticeLineGap_px) * scale;
  // The last line needs no gap below it.
  return std::max(0, (height_px + kNoticeLineGap_px * scale) / pitch_px);
}

}  // namespace

void NoticeBoard::post(std::string_view text, double now_s) {
  if (failure_) return;  // a failure report stays to the end
  text_ = std::string(text);
  ends_s_ = now_s + kShownFor_s;
}

void NoticeBoard::postFailure(std::string_view report) {
  text_ = std::string(report);
  failure_ = true;
  ends_s_ = kForever_s;
}

void NoticeBoard::keyPressed() {
  if (!failure_) text_.clear();
}

const std::string& NoticeBoard::shown(double now_s) {
  if (!failure_ && now_s >= ends_s_) text_.clear();
  return text_;
}

NoticeLines layoutNotice(std::string_view text, int width_px, int height_px, int maxScale) {
  for (int scale = std::max(1, maxScale); scale >= 1; --scale) {
    const int columns = width_px / (kGlyph_px * scale);
    const int rows = linesThatFit(height_px, scale);
    if (columns < 1 || rows < 1) continue;
    std::vector<std::string> lines = wrapWords(text, static_cast<std::size_t>(columns));
    if (static_cast<int>(lines.size()) <= rows) return {scale, std::move(lines)};
    if (scale == 1) {
      lines.resize(static_cast<std::size_t>(rows));
      std::string& last = lines.back();
      // With 20 columns the last line keeps 17 characters, which leaves room for the three dots.
      const std::size_t keep = static_cast<std::size_t>(std::max(0, columns - 3));
      if (last.size() > keep) last.resize(keep);
      last += "...";
      return {1, std::move(lines)};
    }
  }
  // Reached only when not even one glyph fits at scale 1.
  return {1, {}};
}

}  // namespace slate::sdl

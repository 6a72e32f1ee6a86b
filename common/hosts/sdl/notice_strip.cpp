// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/notice_strip.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "common/hosts/sdl/notice_board.h"
#include "common/platform/screen.h"
#include "common/text/code_page.h"
#include "common/text/error_text.h"
#include "common/text/utf8.h"

namespace slate::sdl {

namespace {

struct Colour {
  Uint8 r, g, b;
};
constexpr Colour kQuiet{0, 0, 0};
constexpr Colour kNotice{0x20, 0x30, 0x60};
constexpr Colour kFailure{0x90, 0x10, 0x10};
constexpr Colour kInk{0xFF, 0xFF, 0xFF};

Uint32 mapped(const SDL_Surface* target, const Colour& colour) {
  return SDL_MapRGB(target->format, colour.r, colour.g, colour.b);
}

// Each glyph row's lit pixels as runs, one rectangle each.
void addGlyph(std::vector<SDL_Rect>& runs, unsigned char c, int x, int y, int g) {
  const auto& rows = assets::glyph(c);
  for (int dy = 0; dy < kCell_px; ++dy) {
    for (int dx = 0; dx < kCell_px;) {
      // Bit 7 is the leftmost pixel of the row.
      if (!((rows[dy] >> (7 - dx)) & 1)) {
        ++dx;
        continue;
      }
      // A row of 0x3C lights pixels 2 to 5, so it gives one rectangle 4 * g wide instead of four.
      int end = dx;
      while (end < kCell_px && ((rows[dy] >> (7 - end)) & 1)) ++end;
      runs.push_back({x + dx * g, y + dy * g, (end - dx) * g, g});
      dx = end;
    }
  }
}

}  // namespace

std::string noticeGlyphs(std::string_view text) {
  const std::string safe = oneLine(text);
  std::string glyphs;
  for (std::size_t at = 0; at < safe.size();) {
    // Made safe, the text is UTF-8 throughout, ASCII where it was escaped.
    const std::size_t length = std::max<std::size_t>(1, utf8CharacterAt(safe, at).length);
    glyphs += length == 1 ? safe[at] : codePageByte(safe.substr(at, length)).value_or('?');
    at += length;
  }
  return glyphs;
}

void drawNoticeStrip(SDL_Surface* target, const Rect& strip, int scale, std::string_view text,
                     bool failure) {
  const SDL_Rect area{strip.x_px, strip.y_px, strip.w_px, strip.h_px};
  SDL_FillRect(target, &area, mapped(target, text.empty() ? kQuiet : failure ? kFailure : kNotice));
  if (text.empty()) return;

  // One pixel a step above and below leaves room for two lines at the
  // screen's own text size, so a long notice wraps before it shrinks.
  const int margin_px = 2 * scale;
  const int edge_px = scale;
  const NoticeLines laid =
      layoutNotice(noticeGlyphs(text), strip.w_px - 2 * margin_px, strip.h_px - 2 * edge_px, scale);
  const int g = laid.glyphScale;
  const int pitch_px = (kCell_px + kNoticeLineGap_px) * g;
  const int used_px = static_cast<int>(laid.lines.size()) * pitch_px - kNoticeLineGap_px * g;
  int y = strip.y_px + (strip.h_px - used_px) / 2;
  std::vector<SDL_Rect> runs;
  for (const std::string& line : laid.lines) {
    int x = strip.x_px + margin_px;
    for (const char c : line) {
      addGlyph(runs, static_cast<unsigned char>(c), x, y, g);
      x += kCell_px * g;
    }
    y += pitch_px;
  }
  SDL_FillRects(target, runs.data(), static_cast<int>(runs.size()), mapped(target, kInk));
}

}  // namespace slate::sdl

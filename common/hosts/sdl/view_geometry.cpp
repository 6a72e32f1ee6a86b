/*
 * Lays out the screen and the notice strip as one picture, so both share a scale and are centred
 * together. Sizes are whole pixels, and divisions round down.
 */
#include "common/hosts/sdl/view_geometry.h"

#include <algorithm>

#include "common/platform/screen.h"

namespace slate::sdl {
namespace {

int screenHeight_px(Aspect aspect) {
  return aspect == Aspect::Square ? kScreenHeight_px : 240;
}

int pictureHeight_px(Aspect aspect) {
  return screenHeight_px(aspect) + kNoticeStrip_px;
}

}  // namespace

Size scaledSize(int scale, Aspect aspect) {
  return {kScreenWidth_px * scale, pictureHeight_px(aspect) * scale};
}

int fittingScale(Size area, Aspect aspect) {
  // In 1366 x 768 at 4:3, width allows 4 steps but height only 768 / 260 = 2, so 2 wins. The floor
  // of 1 can exceed the area, which layoutView checks for.
  return std::max(1, std::min(area.w_px / kScreenWidth_px, area.h_px / pictureHeight_px(aspect)));
}

View layoutView(Size window, Aspect aspect) {
  const int scale = fittingScale(window, aspect);
  Size picture = scaledSize(scale, aspect);
  const int base_h = pictureHeight_px(aspect);
  if (picture.w_px > window.w_px || picture.h_px > window.h_px) {
    // Smaller than one step: shrink to fit, keeping the shape.
    if (window.w_px * base_h <= window.h_px * kScreenWidth_px) {
      // Width is the tighter side: a 160 x 200 window with square pixels gets a 160 x 110 picture,
      // split below into 100 and 10.
      picture = {window.w_px, window.w_px * base_h / kScreenWidth_px};
    } else {
      picture = {window.h_px * kScreenWidth_px / base_h, window.h_px};
    }
  }
  const int x = (window.w_px - picture.w_px) / 2;
  const int y = (window.h_px - picture.h_px) / 2;
  const int screen_h = picture.h_px * screenHeight_px(aspect) / base_h;
  // The strip takes what the screen leaves, so rounding opens no gap between them.
  return {{x, y, picture.w_px, screen_h},
          {x, y + screen_h, picture.w_px, picture.h_px - screen_h},
          scale};
}

}  // namespace slate::sdl

// SPDX-License-Identifier: GPL-3.0-or-later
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

Size fillingSize(Size area, Aspect aspect) {
  const int base_h = pictureHeight_px(aspect);
  if (area.w_px * base_h <= area.h_px * kScreenWidth_px) {
    return {area.w_px, area.w_px * base_h / kScreenWidth_px};
  }
  return {area.h_px * kScreenWidth_px / base_h, area.h_px};
}

View layoutView(Size window, Aspect aspect, Fit fit) {
  const int scale = fittingScale(window, aspect);
  Size picture = scaledSize(scale, aspect);
  const int base_h = pictureHeight_px(aspect);
  // Filling, or smaller than one step: as large as fits, keeping the shape.
  if (fit == Fit::Fill || picture.w_px > window.w_px || picture.h_px > window.h_px) {
    picture = fillingSize(window, aspect);
  }
  const int x = (window.w_px - picture.w_px) / 2;
  const int y = (window.h_px - picture.h_px) / 2;
  const int screen_h = picture.h_px * screenHeight_px(aspect) / base_h;
  return {{x, y, picture.w_px, screen_h},
          {x, y + screen_h, picture.w_px, picture.h_px - screen_h},
          scale};
}

}  // namespace slate::sdl

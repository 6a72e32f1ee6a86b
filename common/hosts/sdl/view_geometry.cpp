#include "common/hosts/sdl/view_geometry.h"

#include <algorithm>

#include "common/platform/screen.h"

namespace slate::sdl {
namespace {

int baseHeight_px(Aspect aspect) {
  return aspect == Aspect::Square ? kScreenHeight_px : 240;
}

}  // namespace

Size scaledSize(int scale, Aspect aspect) {
  return {kScreenWidth_px * scale, baseHeight_px(aspect) * scale};
}

int fittingScale(Size area, Aspect aspect) {
  return std::max(1, std::min(area.w_px / kScreenWidth_px, area.h_px / baseHeight_px(aspect)));
}

Rect letterbox(Size window, Aspect aspect) {
  Size picture = scaledSize(fittingScale(window, aspect), aspect);
  if (picture.w_px > window.w_px || picture.h_px > window.h_px) {
    // Smaller than one step: shrink to fit, keeping the shape.
    const int base_h = baseHeight_px(aspect);
    if (window.w_px * base_h <= window.h_px * kScreenWidth_px) {
      picture = {window.w_px, window.w_px * base_h / kScreenWidth_px};
    } else {
      picture = {window.h_px * kScreenWidth_px / base_h, window.h_px};
    }
  }
  return {(window.w_px - picture.w_px) / 2, (window.h_px - picture.h_px) / 2, picture.w_px,
          picture.h_px};
}

}  // namespace slate::sdl

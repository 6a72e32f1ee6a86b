// Where the 320 x 200 screen goes in a window: a whole scale factor, square
// or 4:3 pixels, centred with black bars.
#pragma once

namespace slate::sdl {

enum class Aspect { Square, Old4x3 };

struct Size {
  int w_px = 0;
  int h_px = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x_px = 0;
  int y_px = 0;
  int w_px = 0;
  int h_px = 0;
  bool operator==(const Rect&) const = default;
};

// The screen at a whole scale: 320 x 200 per step, or 320 x 240 at 4:3.
Size scaledSize(int scale, Aspect aspect);

// The largest whole scale whose picture fits in the area; at least 1.
int fittingScale(Size area, Aspect aspect);

// The picture's place in a window of that size: the largest whole scale that
// fits, centred; a window smaller than one step gets the largest picture
// of the right shape that fits.
Rect letterbox(Size window, Aspect aspect);

}  // namespace slate::sdl

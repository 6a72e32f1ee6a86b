// SPDX-License-Identifier: GPL-3.0-or-later
// Where the 320 x 200 screen goes in a window: a whole scale factor, square
// or 4:3 pixels, with the strip for the host's notices below it, the two
// centred together with black bars.
#pragma once

namespace slate::sdl {

enum class Aspect { Square, Old4x3 };

// How the picture grows with the window: by whole steps, every screen pixel
// a block of the same size; or to fill the window's width or height,
// nearest-neighbour, some rows and columns a pixel larger than others.
enum class Fit { WholeSteps, Fill };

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

// The notice strip's height at scale 1: room for two lines of 8 x 8 text.
inline constexpr int kNoticeStrip_px = 20;

// The window's picture at a whole scale: the screen (320 x 200 per step, or
// 320 x 240 at 4:3) and the notice strip below it.
Size scaledSize(int scale, Aspect aspect);

// The largest whole scale whose picture fits in the area; at least 1.
int fittingScale(Size area, Aspect aspect);

// The largest picture of the right shape that fits in the area.
Size fillingSize(Size area, Aspect aspect);

struct View {
  Rect screen;
  Rect strip;  // directly below the screen, as wide
  // whole steps (of the strip's text at Fit::Fill); 1 also when the window is
  // smaller than one step
  int scale = 1;
  bool operator==(const View&) const = default;
};

// The screen's and the strip's places in a window of that size: the largest
// whole scale that fits, centred; a window smaller than one step, or any
// window at Fit::Fill, gets the largest picture of the right shape that fits.
View layoutView(Size window, Aspect aspect, Fit fit = Fit::WholeSteps);

}  // namespace slate::sdl

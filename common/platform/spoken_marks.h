// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of pictures the text grid cannot hold: the
// large digits and signs of a sum, a prompt drawn as a picture. Each mark is
// the rectangle the picture stands in and its text; the text joins the row
// its rectangle is centred on, where that row's cells are blank. A mark goes
// when its rectangle is painted black again, when the screen is cleared, or
// when a new mark is drawn over its middle. Nothing here changes a pixel.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace slate {

class SpokenMarks {
 public:
  struct Area {
    int x1, y1, x2, y2;  // corners inclusive, in pixels
  };
  using PixelAt = std::function<int(int x, int y)>;

  // A mark drawn over the middle of another takes its place.
  void add(Area area, std::string_view text);
  void clear() { marks_.clear(); }
  // After a drawing within area: the marks there whose rectangle is all
  // colour 0 now go.
  void erasedWithin(Area area, const PixelAt& pixel);
  // The screen moved up one text row.
  void scrollUp();
  // The 40 characters of a text row with the marks centred on it written in
  // at their places, side by side as on the screen: touching marks (the
  // digits of one number) join, the others are a blank apart. Where printed
  // text is in the way, the marks' words follow the row's text instead.
  std::string overlay(int row, std::string_view cells) const;
  bool empty() const { return marks_.empty(); }

 private:
  struct Mark {
    Area area;
    std::string text;
  };
  std::vector<Mark> marks_;
};

}  // namespace slate

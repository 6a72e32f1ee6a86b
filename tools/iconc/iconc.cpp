// SPDX-License-Identifier: GPL-3.0-or-later
// iconc PICTURE.txt SIZE OUTPUT.png
//
// Draws slate's title picture as a square desktop icon, SIZE pixels a side:
// the picture centred on a transparent square, in the window's palette,
// each icon pixel the average of the picture pixels it covers (so a small
// icon keeps the chalk lines and a large one stays sharp). The black around
// the slate is transparent; the black of its surface, enclosed by the frame,
// stays.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <queue>
#include <string>
#include <vector>

#include "common/platform/palette.h"
#include "tools/assetc/art_reader.h"

namespace {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;  // premultiplied by a
};

// The picture on a square canvas; pixels of the background (colour 0
// reachable from the edge without crossing a line) are left clear.
std::vector<Rgba> squareCanvas(const slate::assetc::ArtPicture& picture, int& side) {
  const int height = static_cast<int>(picture.rows.size());
  const int width = picture.width_px;
  side = std::max(width, height);
  const int left = (side - width) / 2;
  const int top = (side - height) / 2;
  std::vector<int> colour(static_cast<std::size_t>(side * side), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) colour[(top + y) * side + left + x] = picture.rows[y][x];
  }
  std::vector<bool> outside(colour.size(), false);
  std::queue<int> open;
  for (int i = 0; i < side; ++i) {
    for (int edge : {i, (side - 1) * side + i, i * side, i * side + side - 1}) open.push(edge);
  }
  while (!open.empty()) {
    const int at = open.front();
    open.pop();
    if (outside[at] || colour[at] != 0) continue;
    outside[at] = true;
    const int x = at % side;
    const int y = at / side;
    if (x > 0) open.push(at - 1);
    if (x + 1 < side) open.push(at + 1);
    if (y > 0) open.push(at - side);
    if (y + 1 < side) open.push(at + side);
  }
  std::vector<Rgba> canvas(colour.size());
  for (std::size_t i = 0; i < colour.size(); ++i) {
    if (outside[i]) continue;
    const slate::Rgb& c = slate::kPalette[colour[i] & 3];
    canvas[i] = {c.r / 255.0, c.g / 255.0, c.b / 255.0, 1.0};
  }
  return canvas;
}

// How much of the unit cell [cell, cell + 1) lies inside [from, to).
double overlap(int cell, double from, double to) {
  return std::max(0.0, std::min<double>(cell + 1, to) - std::max<double>(cell, from));
}

std::vector<std::uint8_t> resample(const std::vector<Rgba>& canvas, int side, int size) {
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(size * size * 4));
  const double step = static_cast<double>(side) / size;
  for (int oy = 0; oy < size; ++oy) {
    for (int ox = 0; ox < size; ++ox) {
      const double x0 = ox * step, x1 = x0 + step, y0 = oy * step, y1 = y0 + step;
      Rgba sum;
      for (int y = static_cast<int>(y0); y < std::min<double>(side, std::ceil(y1)); ++y) {
        const double wy = overlap(y, y0, y1);
        for (int x = static_cast<int>(x0); x < std::min<double>(side, std::ceil(x1)); ++x) {
          const double w = wy * overlap(x, x0, x1);
          const Rgba& p = canvas[y * side + x];
          sum.r += w * p.r;
          sum.g += w * p.g;
          sum.b += w * p.b;
          sum.a += w * p.a;
        }
      }
      const double area = step * step;
      const double a = sum.a / area;
      const auto channel = [&](double premultiplied) {
        return static_cast<std::uint8_t>(a > 0 ? std::lround(255 * premultiplied / sum.a) : 0);
      };
      out.insert(out.end(), {channel(sum.r), channel(sum.g), channel(sum.b),
                             static_cast<std::uint8_t>(std::lround(255 * a))});
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: iconc PICTURE.txt SIZE OUTPUT.png\n";
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 1 || size > 4096) {
    std::cerr << "iconc: size " << argv[2] << " is not 1..4096\n";
    return 2;
  }
  try {
    int side = 0;
    const std::vector<Rgba> canvas = squareCanvas(slate::assetc::readPicture(argv[1]), side);
    const std::vector<std::uint8_t> pixels = resample(canvas, side, size);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, argv[3], 0, pixels.data(), 0, nullptr) == 0) {
      std::cerr << "iconc: cannot write " << argv[3] << ": " << image.message << "\n";
      return 1;
    }
  } catch (const slate::assetc::ArtError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}

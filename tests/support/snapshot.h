// Reads a screen snapshot back as palette colours 0..3.
#pragma once

#include <png.h>

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/platform/palette.h"
#include "common/platform/picture.h"
#include "common/platform/screen.h"

namespace slate::test {

class Snapshot {
 public:
  explicit Snapshot(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
      throw std::runtime_error("cannot read snapshot " + path);
    }
    image.format = PNG_FORMAT_RGB;
    if (image.width != kScreenWidth_px || image.height != kScreenHeight_px) {
      png_image_free(&image);
      throw std::runtime_error("snapshot " + path + " is not 320 x 200");
    }
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
      throw std::runtime_error("cannot decode snapshot " + path);
    }
    for (std::size_t i = 0; i < colours_.size(); ++i) colours_[i] = colourOf(&rgb[3 * i]);
  }

  // -1 where the pixel is no palette colour.
  int pixel(int x, int y) const { return colours_[y * kScreenWidth_px + x]; }

 private:
  static int colourOf(const std::uint8_t* rgb) {
    for (std::size_t c = 0; c < kPalette.size(); ++c) {
      if (kPalette[c].r == rgb[0] && kPalette[c].g == rgb[1] && kPalette[c].b == rgb[2]) {
        return static_cast<int>(c);
      }
    }
    return -1;
  }

  std::array<int, kScreenWidth_px * kScreenHeight_px> colours_{};
};

struct PicturePixel {
  int x = -1;
  int y = -1;
  int colour = 0;
};

// The first and the last coloured pixel of a picture in reading order, above
// pixel row below_px of the picture; what a misplaced or shifted drawing
// gets wrong first.
inline std::array<PicturePixel, 2> pictureCorners(std::span<const std::int16_t> picture,
                                                  int below_px) {
  std::array<PicturePixel, 2> corners{};
  for (int y = 0; y < std::min(pictureRows(picture), below_px); ++y) {
    for (int x = 0; x < pictureWidth_px(picture); ++x) {
      const int colour = picturePixel(picture, x, y);
      if (colour == 0) continue;
      if (corners[0].x < 0) corners[0] = {x, y, colour};
      corners[1] = {x, y, colour};
    }
  }
  return corners;
}

}  // namespace slate::test

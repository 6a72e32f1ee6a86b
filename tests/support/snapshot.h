// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a screen snapshot back as palette colours 0..3, for the questions
// of support/pixel_probe.h.
#pragma once

#include <png.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/platform/palette.h"
#include "common/platform/screen.h"

namespace slate::test {

// The constructor does all the reading and decoding, so a Snapshot that exists holds a full screen
// of colours and pixel() never goes back to the file.
class Snapshot {
 public:
  explicit Snapshot(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
      throw std::runtime_error("cannot read snapshot " + path);
    }
    // libpng converts whatever the file stores to three bytes a pixel, which colourOf and the 3 *
    // i step rely on.
    image.format = PNG_FORMAT_RGB;
    if (image.width != kScreenWidth_px || image.height != kScreenHeight_px) {
      // The finish call below, which would release the image, is not reached on this path.
      png_image_free(&image);
      throw std::runtime_error("snapshot " + path + " is not 320 x 200");
    }
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
      throw std::runtime_error("cannot decode snapshot " + path);
    }
    for (std::size_t i = 0; i < colours_.size(); ++i) colours_[i] = colourOf(&rgb[3 * i]);
  }

  // -1 where the pixel is no palette colour; 0 outside, as on the screen.
  int pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kScreenWidth_px || y >= kScreenHeight_px) return 0;
    // Rows lie one after another: with a width of 320, pixel (5, 2) is entry 2 * 320 + 5 = 645.
    return colours_[y * kScreenWidth_px + x];
  }

 private:
  static int colourOf(const std::uint8_t* rgb) {
    // Only an exact match counts; a near shade gives -1.
    for (std::size_t c = 0; c < kPalette.size(); ++c) {
      if (kPalette[c].r == rgb[0] && kPalette[c].g == rgb[1] && kPalette[c].b == rgb[2]) {
        return static_cast<int>(c);
      }
    }
    return -1;
  }

  std::array<int, kScreenWidth_px * kScreenHeight_px> colours_{};
};

}  // namespace slate::test

#include "common/hosts/headless/png_snapshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/platform/errors.h"
#include "common/platform/palette.h"

namespace slate {

void writePngSnapshot(const std::string& path, const Screen::Pixels& pixels) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(pixels.size() * 3);
  for (std::uint8_t colour : pixels) {
    const Rgb& c = kPalette[colour & 3];
    rgb.insert(rgb.end(), {c.r, c.g, c.b});
  }

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth_px;
  image.height = kScreenHeight_px;
  image.format = PNG_FORMAT_RGB;

  const std::string temp = path + ".part";
  if (!png_image_write_to_file(&image, temp.c_str(), 0, rgb.data(), 0, nullptr)) {
    const std::string reason = image.message[0] != '\0' ? image.message : "write failed";
    png_image_free(&image);
    std::remove(temp.c_str());
    throw PlatformError("cannot write snapshot " + path + ": " + reason);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    std::remove(temp.c_str());
    throw PlatformError("cannot write snapshot " + path + ": " + reason);
  }
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/headless/png_snapshot.h"

#include <fcntl.h>
#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/platform/errors.h"
#include "common/platform/palette.h"
#include "common/system/signal_cleanup.h"
#include "common/system/whole_file.h"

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

  // A fresh name made exclusively: whoever can write the snapshot folder
  // cannot plant a link there for this run to write through.
  std::string temp = path + ".XXXXXX";
  std::optional<RemovedOnSignal> removedOnSignal;
  const int fd = makeTemporaryFile(temp, removedOnSignal);
  if (fd < 0) {
    throw PlatformError("cannot write snapshot " + path + ": " + std::strerror(errno));
  }
  const auto fail = [&](const std::string& reason) {
    ::unlink(temp.c_str());
    throw PlatformError("cannot write snapshot " + path + ": " + reason);
  };
  // Like any picture the user saves, not private like the block; one that
  // replaces another keeps its permissions.
  ::fchmod(fd, keptFileMode(path));
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const std::string reason = std::strerror(errno);
    ::close(fd);
    fail(reason);
  }
  const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
  const std::string pngReason = image.message[0] != '\0' ? image.message : "write failed";
  png_image_free(&image);
  const bool closed = std::fclose(file) == 0;
  if (!written) fail(pngReason);
  if (!closed) fail(std::strerror(errno));
  // rename replaces a link at the final name itself, never what it points to.
  if (std::rename(temp.c_str(), path.c_str()) != 0) fail(std::strerror(errno));
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a sound device could be there, found without loading a sound
// library: a sound server's socket, an ALSA card or an ALSA configuration of
// one's own. Where there is none, asking the libraries costs a start a
// fraction of a second, lines of their own on standard error and a folder
// left in the temporary folder, only to fail.
#pragma once

#include <functional>
#include <string>

#include "common/hosts/sdl/host_settings.h"

namespace slate::sdl {

struct SoundProbe {
  bool possible = false;
  // The one audio driver to try, when only ALSA can work ("" for the
  // library's own order).
  std::string driver;
};

// Whether something exists at that path.
using PathExists = std::function<bool(const std::string&)>;

SoundProbe probeSound(const EnvLookup& env, const PathExists& exists);

}  // namespace slate::sdl

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/sound.h"

#include "common/platform/host.h"

namespace slate {

void Sound::playMusic(std::string_view music) {
  const Tune tune = parser_.parse(music);
  host_.playMusic(music, tune);
}

void Sound::beep() {
  host_.beep();
}

}  // namespace slate

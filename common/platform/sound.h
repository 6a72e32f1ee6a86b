// SPDX-License-Identifier: GPL-3.0-or-later
// Music strings and the beep.
#pragma once

#include <string_view>

#include "common/platform/music.h"

namespace slate {

class Host;

class Sound {
 public:
  explicit Sound(Host& host) : host_(host) {}

  // Background strings return at once; foreground ones when they end.
  void playMusic(std::string_view music);
  void beep();

 private:
  Host& host_;
  MusicParser parser_;
};

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/present_pacer.h"

namespace slate::sdl {

bool PresentPacer::changed(double now_s) {
  pending_ = true;
  return everShown_ && due(now_s);
}

void PresentPacer::shown(double now_s) {
  lastShown_s_ = now_s;
  pending_ = false;
  everShown_ = true;
}

}  // namespace slate::sdl

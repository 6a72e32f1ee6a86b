// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/keyboard.h"

#include "common/platform/host.h"

namespace slate {

std::string Keyboard::poll() {
  return host_.takeKey();
}

std::string Keyboard::waitForKey() {
  for (;;) {
    std::string key = host_.takeKey();
    if (!key.empty()) return key;
    // The host may wake early, so this hook can run several times per key.
    if (beforeWait_) beforeWait_();
    host_.waitForKey(kForever_s);
  }
}

}  // namespace slate

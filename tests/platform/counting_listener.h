// SPDX-License-Identifier: GPL-3.0-or-later
// A listener that counts what the screen tells it: the bells and the
// changes a host would present.
#pragma once

#include "common/platform/screen.h"

namespace slate::test {

struct CountingListener : ScreenListener {
  int bells = 0;
  int changes = 0;
  void bell() override { ++bells; }
  void screenChanged() override { ++changes; }
};

}  // namespace slate::test

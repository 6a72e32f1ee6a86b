// SPDX-License-Identifier: GPL-3.0-or-later
// A program's notice names paths and settings from outside; whichever host
// shows it (the trace, the window's strip, the browser page's strip), it
// arrives as one line of printable text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_host.h"

namespace slate {
namespace {

TEST(PlatformNotice, ReachesTheHostAsOneLineOfPrintableText) {
  test::Rig rig(ProgramId::Quizzer);
  rig.platform.notice("Scores cannot be saved: /tmp/Zo\xC3\xAB\n\xC2\x9B\xE2\x80\xAE");
  EXPECT_EQ(rig.host.notices,
            std::vector<std::string>{"Scores cannot be saved: /tmp/Zo\xC3\xAB\\x0A\\u009B\\u202E"});
}

}  // namespace
}  // namespace slate

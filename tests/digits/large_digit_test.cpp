// SPDX-License-Identifier: GPL-3.0-or-later
// The large digits as both drill programs write them: the launcher's
// pictures copied whole over whatever stood there, and the stroke of every
// digit reached by the one fill that whitens or recolours it.
#include <gtest/gtest.h>

#include <string>

#include "common/digits/large_digit.h"
#include "support/fake_host.h"
#include "support/pixel_probe.h"

namespace slate::test {
namespace {

TEST(LargeDigits, AreCopiedWholeAndTheirWholeStrokeRecoloured) {
  for (int digit = 0; digit <= 9; ++digit) {
    SCOPED_TRACE("digit " + std::to_string(digit));
    Rig rig(ProgramId::Quizzer);
    fillMenuDefaults(rig.state);
    const auto picture = rig.state.digitPicture(digit);

    // A plain copy: the dark pixels black whatever stood there.
    rig.screen().fillBox(30, 40, 70, 80, 1);
    copyLargeDigit(rig.screen(), rig.state, digit, 40, 50);
    EXPECT_EQ(pictureMismatch(rig.screen(), picture, 40, 50, 2), "") << "magenta";

    // On the black the programs write them on.
    drawLargeDigit(rig.screen(), rig.state, digit, 100, 120);
    EXPECT_EQ(pictureMismatch(rig.screen(), picture, 100, 120, 3), "") << "white";
    recolourLargeDigit(rig.screen(), 100, 120, 1);
    EXPECT_EQ(pictureMismatch(rig.screen(), picture, 100, 120, 1), "") << "recoloured";
  }
}

}  // namespace
}  // namespace slate::test

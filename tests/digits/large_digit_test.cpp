// The large digits as both drill programs write them: the launcher's
// pictures copied whole over whatever stood there, and the stroke of every
// digit reached by the one fill that whitens or recolours it.
#include <gtest/gtest.h>

#include <string>

#include "common/digits/large_digit.h"
#include "common/platform/picture.h"
#include "support/fake_host.h"

namespace slate::test {
namespace {

// Pixels of the picture's rectangle at (x, y) that are not as expected: a
// lit pixel in colour lit, a dark one black.
int mismatches(const Screen& screen, std::span<const std::int16_t> picture, int x, int y, int lit) {
  int wrong = 0;
  for (int py = 0; py < pictureRows(picture); ++py) {
    for (int px = 0; px < pictureWidth_px(picture); ++px) {
      const int expected = picturePixel(picture, px, py) == 0 ? 0 : lit;
      wrong += screen.pixel(x + px, y + py) != expected;
    }
  }
  return wrong;
}

TEST(LargeDigits, AreCopiedWholeAndTheirWholeStrokeRecoloured) {
  for (int digit = 0; digit <= 9; ++digit) {
    SCOPED_TRACE("digit " + std::to_string(digit));
    Rig rig(ProgramId::Quizzer);
    fillMenuDefaults(rig.state);
    const auto picture = rig.state.digitPicture(digit);

    // A plain copy: the dark pixels black whatever stood there.
    rig.screen().fillBox(30, 40, 70, 80, 1);
    copyLargeDigit(rig.screen(), rig.state, digit, 40, 50);
    EXPECT_EQ(mismatches(rig.screen(), picture, 40, 50, 2), 0) << "magenta";

    // On the black the programs write them on.
    drawLargeDigit(rig.screen(), rig.state, digit, 100, 120);
    EXPECT_EQ(mismatches(rig.screen(), picture, 100, 120, 3), 0) << "white";
    recolourLargeDigit(rig.screen(), 100, 120, 1);
    EXPECT_EQ(mismatches(rig.screen(), picture, 100, 120, 1), 0) << "recoloured";
  }
}

}  // namespace
}  // namespace slate::test

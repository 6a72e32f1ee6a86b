// A tutor on the fake host: the launcher's pictures, the tutor's start-up
// done, and a problem set directly in the shared state block.
#pragma once

#include <string>

#include "borrower/board.h"
#include "borrower/problem.h"
#include "borrower/start_up.h"
#include "common/platform/picture.h"
#include "routines/fake_host.h"

namespace slate::test {

struct TutorRig {
  explicit TutorRig(int top, int bottom)
      : digitCount(static_cast<int>(std::to_string(top).size())) {
    fillMenuDefaults(rig.state);
    startBorrower(rig.frame, values, false);
    rig.frame.layout.blankLine = std::string(36, ' ');
    setProblem(top, bottom, digitCount, rig.state);
  }

  Screen& screen() { return rig.screen(); }
  Board board() { return Board(rig.screen(), rig.frame.layout, rig.state, digitCount); }

  Rig rig{ProgramId::Borrower};
  BorrowerValues values;
  int digitCount;
};

// Where a picture drawn at (x, y) differs from the screen: each lit pixel
// of the picture should show as colour lit, each blank one as 0. Returns
// the first difference as text, or "" when there is none.
inline std::string pictureMismatch(const Screen& screen, std::span<const std::int16_t> picture,
                                   int x, int y, int lit) {
  for (int py = 0; py < pictureRows(picture); ++py) {
    for (int px = 0; px < pictureWidth_px(picture); ++px) {
      const int want = picturePixel(picture, px, py) != 0 ? lit : 0;
      const int got = screen.pixel(x + px, y + py);
      if (got != want) {
        return "pixel (" + std::to_string(x + px) + ", " + std::to_string(y + py) + ") is " +
               std::to_string(got) + ", not " + std::to_string(want);
      }
    }
  }
  return "";
}

// Only the lit pixels of a picture drawn at (x, y): each should show as lit.
inline std::string litPixelMismatch(const Screen& screen, std::span<const std::int16_t> picture,
                                    int x, int y, int lit) {
  for (int py = 0; py < pictureRows(picture); ++py) {
    for (int px = 0; px < pictureWidth_px(picture); ++px) {
      if (picturePixel(picture, px, py) == 0) continue;
      const int got = screen.pixel(x + px, y + py);
      if (got != lit) {
        return "pixel (" + std::to_string(x + px) + ", " + std::to_string(y + py) + ") is " +
               std::to_string(got) + ", not " + std::to_string(lit);
      }
    }
  }
  return "";
}

}  // namespace slate::test

// A tutor in a drill on the fake host: the launcher's pictures, the tutor's
// start-up done, and a problem set directly in the shared state block.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "borrower/board.h"
#include "borrower/problem.h"
#include "borrower/start_up.h"
#include "borrower/tutor.h"
#include "common/drill/drill.h"
#include "common/platform/picture.h"
#include "support/fake_host.h"

namespace slate::test {

// The fake host, also noting what the screen showed at every pause and at
// every key the program took.
class RecordingHost : public FakeHost {
 public:
  struct Moment {
    double t_s;
    double length_s;  // of a pause; 0 for a key
    std::string key;
    std::string messageRow;
    std::string explanationRow;
    Screen::Pixels pixels;
  };

  const Screen* screen = nullptr;
  std::vector<Moment> pauses;
  std::vector<Moment> keys;

  std::string takeKey() override {
    const double t_s = elapsed_s();
    std::string key = FakeHost::takeKey();
    if (!key.empty()) keys.push_back(moment(t_s, 0, key));
    return key;
  }
  void sleepFor(double seconds) override {
    pauses.push_back(moment(elapsed_s(), seconds, ""));
    FakeHost::sleepFor(seconds);
  }

 private:
  Moment moment(double t_s, double length_s, const std::string& key) const {
    return {t_s, length_s, key, screen->textRow(10), screen->textRow(22), screen->pixels()};
  }
};

struct TutorRig {
  TutorRig(int top, int bottom)
      : platform(host, state, [] { return std::unique_ptr<PrinterBackend>(); }),
        frame(platform, ProgramId::Borrower),
        digitCount(static_cast<int>(std::to_string(top).size())) {
    host.screen = &platform.screen;
    fillMenuDefaults(state);
    startBorrower(drill, values);
    frame.layout.blankLine = std::string(36, ' ');
    setProblem(top, bottom, digitCount, state);
  }

  Screen& screen() { return platform.screen; }
  Board board() { return Board(platform.screen, frame.layout, state, digitCount); }
  Tutor tutor(int option) {
    drill.option = option;
    return Tutor(drill, values, digitCount);
  }
  // The SCORE box's number as the pupil sees it: row 4, columns 34 to 37.
  std::string score() const { return platform.screen.textRow(4).substr(33, 4); }

  RecordingHost host;
  SharedState state;
  Platform platform;
  ProgramFrame frame;
  Drill drill{frame, ScoreFile()};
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

// The two routines that frame every screen: newScreen and the continue prompt.
#pragma once

namespace slate {

class Platform;
struct ProgramProfile;
class KeyInput;
class Layout;

// Options 3 and 4 of the drill programs are scored: they count tries and
// right answers, keep the top of the screen for the SCORE box and give
// results.
constexpr bool isScoredOption(int option) {
  return option == 3 || option == 4;
}

class ScreenFrame {
 public:
  ScreenFrame(Platform& platform, const ProgramProfile& profile, KeyInput& keys, Layout& layout)
      : platform_(platform), profile_(profile), keys_(keys), layout_(layout) {}

  // option matters only in BORROWER (3 and 4 draw the heading alone).
  void newScreen(int option = 0);
  // On return keys.lastKey is " " or Esc. In BORROWER and QUIZZER option 1
  // plays the right-answer tune first.
  void waitToContinue(int option = 0);

 private:
  Platform& platform_;
  const ProgramProfile& profile_;
  KeyInput& keys_;
  Layout& layout_;
};

}  // namespace slate

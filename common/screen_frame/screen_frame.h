// SPDX-License-Identifier: GPL-3.0-or-later
// The two routines that frame every screen: newScreen and the continue prompt.
#pragma once

namespace slate {

class Platform;
struct ProgramProfile;
class KeyInput;
class Layout;

class ScreenFrame {
 public:
  ScreenFrame(Platform& platform, const ProgramProfile& profile, KeyInput& keys, Layout& layout)
      : platform_(platform), profile_(profile), keys_(keys), layout_(layout) {}

  // option matters only in BORROWER (its scored options draw the heading alone).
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

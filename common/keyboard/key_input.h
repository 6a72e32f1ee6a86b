// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard routines: every key is read the moment it is pressed and
// unwanted keys are dropped; callers print what they want echoed.
#pragma once

#include <string>

namespace slate {

class Platform;
struct ProgramProfile;

class KeyInput {
 public:
  KeyInput(Platform& platform, const ProgramProfile& profile)
      : platform_(platform), profile_(profile) {}

  std::string lastKey;  // the most recent key
  std::string keyLow;   // bounds of readDigitInRange and readDigitFromTwo
  std::string keyHigh;
  double keyValue = 0;  // value of an accepted digit key
  int entryRow = 0;     // where readNumberEntry puts its field
  int entryColumn = 0;
  std::string entryText;

  void waitKey();
  void askYesNo();
  void waitSpaceOrEsc();
  void readDigitInRange();
  void readDigit();
  void readDigitFromTwo();
  // Returns the chosen option 1..4.
  int readOptionChoice();
  void readNumberEntry();

  bool lastKeyIsEsc() const;

 private:
  Platform& platform_;
  const ProgramProfile& profile_;
};

}  // namespace slate

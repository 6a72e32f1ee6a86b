// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/keyboard/key_input.h"

#include <cctype>

#include "common/platform/keys.h"
#include "common/platform/platform.h"
#include "common/profile/profile.h"

namespace slate {

namespace {

constexpr std::string_view kBell = "\a";
constexpr int kEntryKeystrokes = 3;

bool isDigitKey(const std::string& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

// The value the key's digit stands for; 0 for a key that is no digit.
double digitValue(const std::string& key) {
  return isDigitKey(key) ? key[0] - '0' : 0;
}

// Compares as text, not as numbers, so an extended key, which starts with NUL, sorts below "1".
// With an empty high bound no key passes, so keyHigh must be set before a ranged read.
bool inRange(const std::string& key, const std::string& low, const std::string& high) {
  return low <= key && key <= high;
}

}  // namespace

void KeyInput::waitKey() {
  // If the wait ends in an exception, lastKey stays empty instead of holding the previous key.
  lastKey.clear();
  lastKey = platform_.keyboard.waitForKey();
}

void KeyInput::askYesNo() {
  for (;;) {
    waitKey();
    if (lastKey == "Y" || lastKey == "y" || lastKey == "N" || lastKey == "n") break;
  }
  if (profile_.lowerCaseYesNo) {
    lastKey[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lastKey[0])));
  }
  platform_.screen.printLine(lastKey);
}

void KeyInput::waitSpaceOrEsc() {
  for (;;) {
    waitKey();
    if (lastKey == keys::kSpace || lastKeyIsEsc()) return;
    if (profile_.bellOnWrongKeys) platform_.screen.print(kBell);
  }
}

void KeyInput::readDigitInRange() {
  for (;;) {
    waitKey();
    if (inRange(lastKey, keyLow, keyHigh)) break;
    if (profile_.bellOnWrongKeys) platform_.screen.print(kBell);
  }
  keyValue = digitValue(lastKey);
}

void KeyInput::readDigit() {
  static constexpr char kCursorMark[] = {'_', kCursorLeftChar, '\0'};
  for (;;) {
    if (profile_.digitCursorAndBeep) platform_.screen.print(kCursorMark);
    waitKey();
    if (isDigitKey(lastKey)) break;
    if (profile_.digitCursorAndBeep) platform_.sound.beep();
  }
  keyValue = digitValue(lastKey);
}

// Leaves keyValue as it was; the accepted key is in lastKey.
void KeyInput::readDigitFromTwo() {
  do {
    waitKey();
  } while (!inRange(lastKey, "2", keyHigh));
}

int KeyInput::readOptionChoice() {
  // Under optionChoiceInRange the bounds must admit a key from 1 to 4, or this never ends.
  do {
    if (profile_.optionChoiceInRange) {
      readDigitInRange();
    } else {
      readDigit();
    }
  } while (keyValue < 1 || keyValue > 4);
  return static_cast<int>(keyValue);
}

void KeyInput::readNumberEntry() {
  Screen& screen = platform_.screen;
  bool startOver = true;
  while (startOver) {
    startOver = false;
    screen.locate(entryRow, entryColumn);
    entryText.clear();
    screen.print("   ");
    screen.locate(entryRow, entryColumn);
    // Every key uses up one of the three keystrokes, even one that is dropped.
    for (int keystroke = 1; keystroke <= kEntryKeystrokes; ++keystroke) {
      waitKey();
      if (isDigitKey(lastKey)) {
        entryText += lastKey;
        screen.print(lastKey);
      } else if (lastKey.size() == 1 && lastKey[0] == keys::kEnter && !entryText.empty()) {
        // Enter counts only after a digit: the keys x, 4, Enter give "4", while x, y, z leave
        // entryText empty.
        break;
      } else if (lastKey.size() == 1 &&
                 (lastKey[0] == keys::kBackspace || lastKey[0] == keys::kDelete)) {
        // One Backspace or Delete wipes the whole field and gives back all three keystrokes.
        startOver = true;
        break;
      }
    }
  }
}

bool KeyInput::lastKeyIsEsc() const {
  return lastKey.size() == 1 && lastKey[0] == keys::kEsc;
}

}  // namespace slate

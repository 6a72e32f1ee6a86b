// SPDX-License-Identifier: GPL-3.0-or-later
// Typing a short text on the launcher's screen.
#pragma once

#include <string>

namespace slate {

class Platform;

struct TextField {
  int row;
  int column;
  int maxLength;
  bool mayBeEmpty;
};

// Takes printable characters (and the code page's accented letters) up to the field's length (but
// no blank at its start), with the bell for one more on a full field; Backspace rubs out the last
// one; Enter ends, though not on an empty text unless the field allows it. Other keys are ignored.
// The text is shown with a "_" where the next character goes.
std::string readText(Platform& platform, const TextField& field);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// Typing a short text on the launcher's screen.
#pragma once

#include <string>
#include <string_view>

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

// The text as readText would have taken it typed one character at a time
// (without Backspace): what the field does not take left out, the rest cut
// at its length, trailing blanks gone. For a text given from outside.
std::string fittedText(std::string_view text, const TextField& field);

// Shows a text in the field as readText leaves it, without the cursor.
void showText(Platform& platform, const TextField& field, const std::string& text);

}  // namespace slate

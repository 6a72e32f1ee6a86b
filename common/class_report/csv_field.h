// SPDX-License-Identifier: GPL-3.0-or-later
// One field of a CSV file a teacher opens in a spreadsheet.
#pragma once

#include <string>
#include <string_view>

namespace slate {

// text as one CSV field. A field that begins with '=', '+', '-', '@', a tab
// or a carriage return gets an apostrophe in front: a spreadsheet runs such
// a cell as a formula, and a pupil's name or class (or a score file from
// anyone) must never become one; the apostrophe makes it text, and the
// spreadsheet shows the rest. Then the field is quoted when it holds a
// comma, quote, line end or a blank at either end, quotes doubled.
// Numbers the program makes itself (never negative) need no such guard.
std::string csvField(std::string_view text);

}  // namespace slate

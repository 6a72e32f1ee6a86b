// SPDX-License-Identifier: GPL-3.0-or-later
// Outside values in messages: whatever a setting, a file's name or a file
// holds, the line that names it stays one short line of printable text,
// wherever it is shown (standard error, the trace, the window's strip), and
// nothing in it reaches a terminal as a command.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace slate {

inline constexpr std::size_t kMaxShownValue_bytes = 64;
inline constexpr std::size_t kMaxErrorLine_bytes = 1000;

// The value as an error line shows it: printable text (UTF-8 such as "Zoë"
// included) as it is; a control byte, or a byte that is not UTF-8, as \xNN;
// any other character that is not printable (a C1 control, a bidirectional
// control, an invisible one) as \uNNNN; a backslash as \\. Escaped, anything
// past kMaxShownValue_bytes is left off, never inside a character or an
// escape, with "..." to say so.
std::string shownValue(std::string_view value);

// A whole message made safe for one line: what is not printable escaped as in
// shownValue (a backslash stays as it is), then the line cut to
// kMaxErrorLine_bytes, "..." included. Text made safe once comes back
// unchanged, so any place that shows it may make it safe again.
std::string oneLine(std::string_view message);

}  // namespace slate

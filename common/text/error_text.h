// Outside values in error lines: whatever a setting or a file holds, the
// line that names it stays one short line on standard error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace slate {

inline constexpr std::size_t kMaxShownValue_bytes = 64;
inline constexpr std::size_t kMaxErrorLine_bytes = 1000;

// The value as an error line shows it: a control byte or a backslash
// written as \xNN or \\, and, escaped, anything past kMaxShownValue_bytes
// left off, with "..." to say so.
std::string shownValue(std::string_view value);

// A whole message made safe for one line: control bytes escaped as in
// shownValue, then the line cut to kMaxErrorLine_bytes, "..." included. Text
// made safe once comes back unchanged, so any place that shows it may make
// it safe again.
std::string oneLine(std::string_view message);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// A message where the teacher sees it when the report was started from the
// desktop's menu, which shows no terminal: what it writes on standard error
// is never read there.
#pragma once

#include <string>
#include <string_view>

namespace slate {

// The menu entry's name, which heads the message.
inline constexpr std::string_view kReportTitle = "Slate class report";

// A notification (notify-send) when the desktop takes one; else a message
// window of slate's own, from SDL's library, opened only now, which waits
// for its OK. False when neither could be shown (no desktop at all).
bool showOnDesktop(const std::string& text);

// The text as a notification's body, whose markup would eat a "<" or "&"
// of a file's name.
std::string notificationBody(std::string_view text);

}  // namespace slate

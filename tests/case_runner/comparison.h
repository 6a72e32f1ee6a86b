// SPDX-License-Identifier: GPL-3.0-or-later
// How a run's files differ from a case's expected files, said in a line or
// two a reader can act on; "" when they are the same.
#pragma once

#include <string>
#include <string_view>

namespace slate::cases {

// Texts and printer streams: the first line that differs, both ways, with
// control characters spelled out.
std::string textDifference(std::string_view expected, std::string_view actual);
// The score file: the first byte that differs and its 54-byte record.
std::string recordDifference(std::string_view expected, std::string_view actual);
// Snapshots: the first pixel that differs and how many do.
std::string pixelDifference(const std::string& expectedPath, const std::string& actualPath);

}  // namespace slate::cases

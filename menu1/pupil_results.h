// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's stored results of a drill program as the launcher's list shows
// them, under the program's line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace slate {

class Platform;
struct ProgramFacts;

// The line for the program: "not tried yet" when none of its scored options
// is, else "3: 8 of 10  4: not tried" (each scored option's number, right of
// tried). counts: the pupil's 32 count characters, or nothing when the file
// has no record for them.
std::string pupilResultsLine(const std::optional<std::string>& counts, const ProgramFacts& facts);

// The pupil's counts read from the score file (read-only, under the shared
// lock); nothing when the file or the pupil's record is not there or the
// file cannot be read, so the list shows no line rather than fail.
std::optional<std::string> readPupilCounts(Platform& platform, std::string_view tag,
                                           std::string_view name, bool& readable);

}  // namespace slate

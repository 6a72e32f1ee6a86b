// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's two tunes. The profile names the right-answer tune as the
// continue prompt's tune in option 1, so both sit beside the profile, which
// the drill builds on, rather than in the drill.
#pragma once

#include <string_view>

namespace slate {

inline constexpr std::string_view kRightAnswerTune = "mb L30 n35n40n45n40n45";
inline constexpr std::string_view kWrongAnswerTune = "mb L15 n45n15n15";

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// When the class report says a pupil needs help now, and how it reads a
// trend: every number of the rule in one place, and the sentence the report
// prints it as, so what the page says is what the report does.
#pragma once

#include <string>

namespace slate {

struct HelpRule {
  // The last this many scored drills of one option all under the mark...
  int stuckDrills = 3;
  int stuckBelow_percent = 80;
  // ...or no drill at all in this many days before the report's date.
  int quietDays = 14;
  // A trend is read over the last this many scored drills of an option:
  // up or down when the last is this many points from the first, else
  // steady.
  int trendDrills = 5;
  int steadyWithin_points = 10;
};

inline constexpr HelpRule kHelpRule{};

// "Needs help now: the last 3 scored drills of an option all under 80 %, or
// no drill in the 14 days before the report's date."
std::string helpRuleText(const HelpRule& rule);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_report/help_rule.h"

namespace slate {

std::string helpRuleText(const HelpRule& rule) {
  return "Needs help now: the last " + std::to_string(rule.stuckDrills) +
         " scored drills of an option all under " + std::to_string(rule.stuckBelow_percent) +
         " %, or no drill in the " + std::to_string(rule.quietDays) +
         " days before the report's date.";
}

}  // namespace slate

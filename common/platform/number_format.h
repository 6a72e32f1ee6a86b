// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts as the programs print them.
#pragma once

#include <string>
#include <string_view>

namespace slate {

// The decimal form with one leading blank for the sign place (or "-") and no
// trailing blank: " 42", "-3", " 0", " .5".
std::string numberText(double value);

// A number in a picture: each "#" a digit place, "," a place that also asks
// for thousands separators; right-aligned; a minus sign takes a place. A
// number too wide for its picture comes out as "%" and the number.
std::string formatNumber(std::string_view pattern, double value);

}  // namespace slate

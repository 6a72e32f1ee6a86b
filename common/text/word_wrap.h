// SPDX-License-Identifier: GPL-3.0-or-later
// Text broken into lines at blanks, for messages whose length nobody chose
// (a failure's reason, a notice): nothing is lost, however long a word is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace slate {

// The text in lines of at most width characters, broken at blanks (runs of
// blanks collapse); a word longer than a line is split where the line ends.
std::vector<std::string> wrapWords(std::string_view text, std::size_t width);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The paper printed pages are laid out on: A4 or Letter, from the locale as
// the rest of the desktop does, or chosen with SLATE_PAPER.
#pragma once

#include <string_view>

namespace slate {

struct Paper {
  const char* name;
  double width_pt;
  double height_pt;
};

inline constexpr Paper kA4{"A4", 595.28, 841.89};
inline constexpr Paper kLetter{"Letter", 612, 792};

// The paper of a locale name such as "en_US.UTF-8": Letter in the countries
// whose locales use it, A4 everywhere else (and for "C" or "").
Paper paperForLocale(std::string_view locale);

// SLATE_PAPER as its row of the settings table reads it ("a4" or "letter")
// when it is set, else the paper of the first of LC_ALL, LC_PAPER and LANG
// that is set. Each argument is the variable's value or nullptr.
Paper choosePaper(const char* slatePaper, const char* lcAll, const char* lcPaper, const char* lang);

}  // namespace slate

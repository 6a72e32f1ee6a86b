// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing_core/paper.h"

#include <algorithm>
#include <array>

namespace slate {

namespace {

// The territories whose locales print on Letter.
constexpr std::array<std::string_view, 14> kLetterTerritories{
    "BO", "CA", "CL", "CO", "CR", "GT", "MX", "NI", "PA", "PH", "PR", "SV", "US", "VE"};

bool isSet(const char* value) {
  return value != nullptr && *value != '\0';
}

}  // namespace

Paper paperForLocale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier]
  const std::size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return kA4;
  std::string_view territory = locale.substr(underscore + 1);
  territory = territory.substr(0, territory.find_first_of(".@"));
  const bool letter = std::find(kLetterTerritories.begin(), kLetterTerritories.end(), territory) !=
                      kLetterTerritories.end();
  return letter ? kLetter : kA4;
}

Paper choosePaper(const char* slatePaper, const char* lcAll, const char* lcPaper,
                  const char* lang) {
  if (isSet(slatePaper)) return std::string_view(slatePaper) == "letter" ? kLetter : kA4;
  for (const char* locale : {lcAll, lcPaper, lang}) {
    if (isSet(locale)) return paperForLocale(locale);
  }
  return kA4;
}

}  // namespace slate

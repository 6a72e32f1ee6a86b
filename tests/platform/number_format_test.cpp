// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/number_format.h"

#include <gtest/gtest.h>

namespace slate {
namespace {

TEST(NumberText, SignPlaceDigitsAndNoTrailingBlank) {
  struct Case {
    double value;
    const char* text;
  };
  // At most 7 digits are kept: 1234567 stays plain, while 12345678 is rounded to 1.234568E+07.
  // Negative zero gets a blank in the sign place, not a minus.
  const Case cases[] = {
      {42, " 42"},
      {-3, "-3"},
      {0, " 0"},
      {-0.0, " 0"},
      {1234567, " 1234567"},
      {0.5, " .5"},
      {-0.25, "-.25"},
      {1.5, " 1.5"},
      {0.1, " .1"},
      {0.01, " .01"},
      {2.0 / 3.0, " .6666667"},
      {100.0 / 3.0, " 33.33333"},
      {12345678, " 1.234568E+07"},
      {-1e7, "-1E+07"},
      {0.001, " 1E-03"},
  };
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(FormatNumber, EveryPatternThePrograms) {
  struct Case {
    const char* pattern;
    double value;
    const char* text;
  };
  // The text is as wide as the pattern, and a minus uses up one place: -999 fits ####, while -1000
  // does not and comes out whole behind a %. Halves round away from zero, and digits are grouped
  // by thousands wherever the comma stands in the pattern.
  const Case cases[] = {
      {"####", 42, "  42"},
      {"####", 0, "   0"},
      {"####", 9999, "9999"},
      {"####", 10000, "%10000"},
      {"####", -999, "-999"},
      {"####", -1000, "%-1000"},
      {"####", 2.5, "   3"},
      {"####", -2.5, "  -3"},
      {"####", 1234.4, "1234"},
      {"##", 5, " 5"},
      {"##", 99, "99"},
      {"##", 123, "%123"},
      {"##", -5, "-5"},
      {"##", -10, "%-10"},
      {"#,#", 7, "  7"},
      {"#,#", 999, "999"},
      {"#,#", 1234, "%1,234"},
      {"#,##", 999, " 999"},
      {"#,##", 1000, "%1,000"},
      {"#,###", 999, "  999"},
      {"#,###", 1000, "1,000"},
      {"#,###", -999, " -999"},
      {"#,###", 99999, "%99,999"},
      {"#,####", 5, "     5"},
      {"#,####", 12345, "12,345"},
      {"#,####", -1234, "-1,234"},
      {"#,####", 100000, "%100,000"},
      {"#,####", 1234567, "%1,234,567"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatNumber(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
  }
}

}  // namespace
}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The lines a screen reader says at a wait, from the rows before and after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/changed_lines.h"

namespace slate {
namespace {

using Rows = std::vector<std::string>;
using Lines = std::vector<std::string>;

TEST(ChangedLines, SaysOnlyTheRowsThatChangedEachMadeTidy) {
  struct Case {
    const char* what;
    Rows before;
    Rows after;
    Lines said;
  };
  const Case cases[] = {
      {"the first screen: every row that is not blank",
       {},
       {"  Hello, Pat!   ", "", "   ", "1  Column subtraction"},
       {"Hello, Pat!", "1 Column subtraction"}},
      {"one row changed", {"Name: P_", "Class:"}, {"Name: Pa_", "Class:"}, {"Name: Pa_"}},
      {"nothing changed", {"Subtract!", "5 - 1 ="}, {"Subtract!", "5 - 1 ="}, {}},
      {"blanks at the end are no change", {"Score"}, {"Score     "}, {}},
      {"a row that went blank is not said",
       {"Try again!", "5 - 1 = 0"},
       {"", "5 - 1 ="},
       {"5 - 1 ="}},
      {"runs of blanks are one, inside and at the start",
       {""},
       {"   2  Subtraction facts    not tried"},
       {"2 Subtraction facts not tried"}},
      {"code page letters come out in UTF-8", {""}, {"Hello, Zo\x89!"}, {"Hello, Zoë!"}},
      {"rows below the last screen's are new", {"a"}, {"a", "b"}, {"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChangedLines lines;
    if (!c.before.empty()) lines.take(c.before);
    EXPECT_EQ(lines.take(c.after), c.said);
  }
}

TEST(ChangedLines, ComparesWithTheLastWaitNotTheFirst) {
  ChangedLines lines;
  lines.take({"Try again!"});
  EXPECT_EQ(lines.take({""}), Lines{});
  EXPECT_EQ(lines.take({"Try again!"}), Lines{"Try again!"});
}

}  // namespace
}  // namespace slate

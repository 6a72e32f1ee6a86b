// SPDX-License-Identifier: GPL-3.0-or-later
// The way out to the menu: "Loading Menu..." at the program's place, then
// the chain.
#include <gtest/gtest.h>

#include <string>

#include "common/platform/errors.h"
#include "support/fake_host.h"

namespace slate::test {
namespace {

// Rows and columns count from 1, as the screen's cursor does.
struct ExitCase {
  ProgramId program;
  int endMenuRow;  // 0: the plain exitToMenu
  int row;
  int column;
  int cursorRow;
};

class ExitToMenu : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitToMenu, PrintsLoadingMenuAtItsPlaceAndChains) {
  const ExitCase& c = GetParam();
  Rig rig(c.program);
  const SharedState before = rig.state;
  // exitToMenu leaves by throwing the chain request, so the screen can be examined only after the
  // catch.
  try {
    if (c.endMenuRow > 0) {
      rig.frame.exitToMenu(c.endMenuRow);
    } else {
      rig.frame.exitToMenu();
    }
  } catch (const ChainRequest& chain) {
    EXPECT_EQ(chain.program, ProgramId::Menu1);
  }
  const std::string text = "Loading Menu...";
  // Column 5 is offset 4 in the row's text, so the next check expects four blanks before it; for
  // column 1 it expects an empty string.
  EXPECT_EQ(rig.screen().textRow(c.row).substr(c.column - 1, text.size()), text);
  EXPECT_EQ(rig.screen().textRow(c.row).substr(0, c.column - 1), std::string(c.column - 1, ' '));
  EXPECT_EQ(rig.screen().cursorRow(), c.cursorRow);
  EXPECT_EQ(rig.screen().cursorColumn(), 1);
  EXPECT_EQ(rig.state.factOrder, before.factOrder);
}

// The plain exit writes on row 21 and leaves the cursor on row 22. With a menu row given, the text
// goes on that row and the cursor ends at row 1. Borrower is listed for both ways.
INSTANTIATE_TEST_SUITE_P(Programs, ExitToMenu,
                         testing::Values(ExitCase{ProgramId::Factpage, 0, 21, 1, 22},
                                         ExitCase{ProgramId::Gridpage, 0, 21, 5, 22},
                                         ExitCase{ProgramId::Borrower, 0, 21, 5, 22},
                                         ExitCase{ProgramId::Borrower, 23, 23, 5, 1},
                                         ExitCase{ProgramId::Quizzer, 24, 24, 5, 1}));

}  // namespace
}  // namespace slate::test

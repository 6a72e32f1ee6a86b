// SPDX-License-Identifier: GPL-3.0-or-later
// The screen frame: newScreen's pictures, places and modes; the continue
// prompt's tune, keys and blanking.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "common/platform/keys.h"
#include "common/platform/picture.h"
#include "support/fake_host.h"

namespace slate::test {
namespace {

// Runs newScreen and waitToContinue on a Rig built for one program and judges them by single
// pixels, by the keys left over and by the music and bells the fake host recorded. Test pictures
// are blocks of one colour, put into the rig's state before the call, so a pixel's colour tells
// which picture covers it. Tables of cases hold what differs between programs; two single tests
// cover redrawing and an untouched screen.
const std::string kEsc(1, keys::kEsc);

// The picture goes to the start of the item and zeros fill the rest, so nothing of an earlier
// picture stays behind it. When it does not fit, the assertion leaves only this helper: the item
// keeps its old content and the calling test runs on.
template <std::size_t N>
void putPicture(std::array<std::int16_t, N>& item, int width_px, int rows, int colour) {
  const std::vector<std::uint8_t> colours(static_cast<std::size_t>(width_px * rows),
                                          static_cast<std::uint8_t>(colour));
  const std::vector<std::int16_t> picture = makePicture(width_px, rows, colours);
  ASSERT_LE(picture.size(), N);
  item.fill(0);
  std::copy(picture.begin(), picture.end(), item.begin());
}

struct Place {
  int x_px;
  int y_px;
};

struct NewScreenCase {
  ProgramId program;
  int option;
  Place title;          // x_px < 0: no title
  Place banner;         // the banner, or BORROWER's heading
  int bannerOverTitle;  // colour where the banner lies over the title: 2 copy, 3 exclusive-or
};

// One rig for each case, with all three pictures loaded, so a program that drew the wrong one
// would show it at the wrong place.
class NewScreen : public testing::TestWithParam<NewScreenCase> {
 protected:
  // A wide title of colour 1 that reaches under the banner, and a small
  // banner (and heading) of colour 2.
  void SetUp() override {
    // 84 pixels from x 10 reach x 93, so Borrower's banner at x 90 overlaps the title by four
    // columns, while Gridpage's at 70 to 77 lies wholly on it.
    putPicture(rig_.state.titlePicture, 84, 20, 1);
    putPicture(rig_.state.bannerPicture, 8, 2, 2);
    putPicture(rig_.state.headingPicture, 8, 2, 2);
    rig_.screen().fillBox(0, 0, 319, 199, 3);  // newScreen clears first
  }
  // GetParam() works in a member initializer because GoogleTest sets the parameter before it
  // constructs the fixture.
  Rig rig_{GetParam().program};
};

TEST_P(NewScreen, DrawsTheProgramsPicturesAtTheirPlacesAndModes) {
  const NewScreenCase& c = GetParam();
  Screen& screen = rig_.screen();
  rig_.frame.screenFrame.newScreen(c.option);

  if (c.title.x_px >= 0) {
    EXPECT_EQ(screen.pixel(c.title.x_px, c.title.y_px), 1);
    // The neighbours to the left and above must be background; a title that merely covered its
    // place, shifted by a pixel, would fail here.
    EXPECT_EQ(screen.pixel(c.title.x_px - 1, c.title.y_px), 0);
    if (c.title.y_px > 0) {
      EXPECT_EQ(screen.pixel(c.title.x_px, c.title.y_px - 1), 0);
    }
  }
  // The first and last pixel of the 8 by 2 banner, then the one just past its right edge. Title 1
  // under banner 2 gives 2 when copied and 1 xor 2 = 3 when combined.
  EXPECT_EQ(screen.pixel(c.banner.x_px, c.banner.y_px), c.bannerOverTitle);
  EXPECT_EQ(screen.pixel(c.banner.x_px + 7, c.banner.y_px + 1), c.bannerOverTitle);
  EXPECT_NE(screen.pixel(c.banner.x_px + 8, c.banner.y_px), c.bannerOverTitle);
  // SetUp filled this corner with 3 and no picture reaches it, so 0 shows that the old screen was
  // cleared.
  EXPECT_EQ(screen.pixel(319, 199), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, NewScreen,
    testing::Values(NewScreenCase{ProgramId::Borrower, 0, {10, 0}, {90, 10}, 2},
                    NewScreenCase{ProgramId::Borrower, 2, {10, 0}, {90, 10}, 2},
                    NewScreenCase{ProgramId::Borrower, 3, {-1, 0}, {20, 10}, 2},
                    NewScreenCase{ProgramId::Borrower, 4, {-1, 0}, {20, 10}, 2},
                    NewScreenCase{ProgramId::Quizzer, 0, {10, 6}, {70, 25}, 2},
                    NewScreenCase{ProgramId::Gridpage, 0, {10, 10}, {70, 25}, 3},
                    NewScreenCase{ProgramId::Factpage, 0, {2, 10}, {55, 25}, 3}));

// The title's place and the first pixel row that newScreen must leave blank under it.
struct CutCase {
  ProgramId program;
  Place title;
  int firstBlank_px;  // 0: nothing blanked
};

class NewScreenBlanking : public testing::TestWithParam<CutCase> {};

TEST_P(NewScreenBlanking, CutsTheTitleOffBelowItsRow) {
  const CutCase& c = GetParam();
  Rig rig(c.program);
  // Tall enough to cross each cut: Quizzer's 90 rows from y 6 would end at row 95, but must stop
  // at 63.
  putPicture(rig.state.titlePicture, 8, 90, 1);
  rig.frame.screenFrame.newScreen();

  const int x = c.title.x_px;
  // With no cut, the title's last row, 89 below its top, must still be there.
  if (c.firstBlank_px == 0) {
    EXPECT_EQ(rig.screen().pixel(x, c.title.y_px + 89), 1);
    return;
  }
  EXPECT_EQ(rig.screen().pixel(x, c.firstBlank_px - 1), 1);
  EXPECT_EQ(rig.screen().pixel(x, c.firstBlank_px), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, NewScreenBlanking,
                         testing::Values(CutCase{ProgramId::Borrower, {10, 0}, 0},
                                         CutCase{ProgramId::Quizzer, {10, 6}, 64},
                                         CutCase{ProgramId::Gridpage, {10, 10}, 80},
                                         CutCase{ProgramId::Factpage, {2, 10}, 80}));

TEST(NewScreen, BorrowerScoredOptionsDrawTheHeadingByExclusiveOr) {
  Rig rig(ProgramId::Borrower);
  putPicture(rig.state.titlePicture, 8, 8, 1);
  putPicture(rig.state.headingPicture, 8, 2, 2);
  rig.frame.screenFrame.newScreen(3);
  EXPECT_EQ(rig.screen().pixel(10, 0), 0);  // no title
  // Over an uncleared heading an exclusive-or draw would give 2 xor 2 = 0, so the 2 expected below
  // needs the screen cleared in between.
  rig.frame.screenFrame.newScreen(3);
  EXPECT_EQ(rig.screen().pixel(20, 10), 2);  // cleared and drawn again, not removed
  // The test's own exclusive-or draw at the same place takes the heading off again, which confirms
  // where it lies.
  rig.screen().drawPicture(20, 10, rig.state.headingPicture, DrawMode::Xor);
  EXPECT_EQ(rig.screen().pixel(20, 10), 0);
}

// One wait at the continue prompt: the keys fed to it, and the music, bells and prompt picture
// expected once it ends.
struct ContinueCase {
  const char* label;
  ProgramId program;
  int option;
  std::vector<std::string> keys;  // the last one ends the wait
  std::vector<std::string> music;
  int bells;
  bool promptStays;
};

class WaitToContinue : public testing::TestWithParam<ContinueCase> {};

TEST_P(WaitToContinue, PlaysItsTuneAndWaitsForSpaceOrEsc) {
  const ContinueCase& c = GetParam();
  Rig rig(c.program);
  putPicture(rig.state.continuePicture, 16, 4, 1);
  rig.host.addKeys(c.keys);
  rig.host.addKey("x");  // must be left for the next read

  rig.frame.screenFrame.waitToContinue(c.option);

  // The wait must end on the last key of the case, not on an earlier one, and leave exactly the
  // extra "x" unread.
  EXPECT_EQ(rig.frame.keys.lastKey, c.keys.back());
  EXPECT_EQ(rig.host.music, c.music);
  EXPECT_EQ(rig.host.bells, c.bells);
  EXPECT_EQ(rig.host.keysLeft(), 1u);
  // Opposite corners of the 16 by 4 prompt placed at (40, 177): 40 + 15 = 55 and 177 + 3 = 180.
  // Column 39 is just outside it.
  EXPECT_EQ(rig.screen().pixel(40, 177), c.promptStays ? 1 : 0);
  EXPECT_EQ(rig.screen().pixel(55, 180), c.promptStays ? 1 : 0);
  EXPECT_EQ(rig.screen().pixel(39, 177), 0);
}

// Four keys that must not end the wait. Gridpage rings once for each, hence its 4 bells; the other
// programs stay quiet.
const std::vector<std::string> kIgnored = {"a", "5", std::string(1, keys::kEnter),
                                           keys::extended(59)};

// Takes the keys by value, so adding the last one leaves kIgnored unchanged for the other cases.
std::vector<std::string> then(std::vector<std::string> keys, const std::string& last) {
  keys.push_back(last);
  return keys;
}

// Shared by Borrower and Quizzer, option 1; Factpage's tune is only its first three notes.
const std::string kRightTune = "mb L30 n35n40n45n40n45";

INSTANTIATE_TEST_SUITE_P(
    Programs, WaitToContinue,
    testing::Values(
        ContinueCase{"BorrowerDemonstration",
                     ProgramId::Borrower,
                     1,
                     then(kIgnored, " "),
                     {kRightTune},
                     0,
                     true},
        ContinueCase{"BorrowerScored", ProgramId::Borrower, 3, then(kIgnored, kEsc), {}, 0, true},
        ContinueCase{"QuizzerDemonstration",
                     ProgramId::Quizzer,
                     1,
                     then(kIgnored, kEsc),
                     {kRightTune},
                     0,
                     true},
        ContinueCase{"QuizzerExamples", ProgramId::Quizzer, 2, {" "}, {}, 0, true},
        ContinueCase{
            "GridpageBellsOtherKeys", ProgramId::Gridpage, 0, then(kIgnored, " "), {}, 4, true},
        ContinueCase{"FactpageSpace",
                     ProgramId::Factpage,
                     0,
                     then(kIgnored, " "),
                     {"mb L30 n35n40n45"},
                     0,
                     false},
        ContinueCase{"FactpageEsc",
                     ProgramId::Factpage,
                     0,
                     then(kIgnored, kEsc),
                     {"mb L30 n35n40n45"},
                     0,
                     false}),
    [](const testing::TestParamInfo<ContinueCase>& instance) {
      return std::string(instance.param.label);
    });

// The key that ends Factpage's wait and the first row blanked after it.
struct BlankCase {
  std::string key;
  int firstBlank_px;
};

class FactpageContinueBlanking : public testing::TestWithParam<BlankCase> {};

TEST_P(FactpageContinueBlanking, BlanksFromItsRow) {
  Rig rig(ProgramId::Factpage);
  rig.screen().fillBox(0, 0, 319, 199, 2);
  rig.host.addKey(GetParam().key);
  rig.frame.screenFrame.waitToContinue();
  const int first = GetParam().firstBlank_px;
  // Both ends of the row above the cut keep the fill colour, so the blanking must not start early
  // at either side.
  EXPECT_EQ(rig.screen().pixel(0, first - 1), 2);
  EXPECT_EQ(rig.screen().pixel(319, first - 1), 2);
  EXPECT_EQ(rig.screen().pixel(0, first), 0);
  EXPECT_EQ(rig.screen().pixel(319, 199), 0);
}

// Esc clears from row 64, space only from 177, the prompt's own top row. Both take the prompt
// away, which is why promptStays is false for Factpage.
INSTANTIATE_TEST_SUITE_P(Keys, FactpageContinueBlanking,
                         testing::Values(BlankCase{kEsc, 64}, BlankCase{" ", 177}));

// Esc here, the key that makes Factpage blank from row 64. The pixels looked at are in column 0,
// clear of the prompt at x 40.
TEST(WaitToContinue, BorrowerLeavesTheScreenAsItIs) {
  Rig rig(ProgramId::Borrower);
  rig.screen().fillBox(0, 0, 319, 199, 2);
  rig.host.addKey(kEsc);
  rig.frame.screenFrame.waitToContinue(1);
  EXPECT_EQ(rig.screen().pixel(0, 64), 2);
  EXPECT_EQ(rig.screen().pixel(0, 199), 2);
}

}  // namespace
}  // namespace slate::test

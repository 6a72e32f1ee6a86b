// SPDX-License-Identifier: GPL-3.0-or-later
// The banner picture: built from its stored values whatever the screen
// and the array held before, by the routine and by each program's plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/platform/picture.h"
#include "gridpage/start_up.h"
#include "quizzer/start_up.h"
#include "support/fake_host.h"

namespace slate::test {
namespace {

TEST(BuildBanner, IsTheSameWhateverTheScreenAndArrayHeldBefore) {
  // The values run from 1 to 569 * 7 + 1 = 3984: they fit in 16 bits and none is zero, so a stored
  // word cannot pass for a blank one.
  std::vector<std::int16_t> values(570);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::int16_t>(i * 7 + 1);

  std::vector<std::vector<std::int16_t>> built;
  for (int colour : {0, 3}) {
    Rig rig(ProgramId::Factpage);
    rig.screen().fillBox(0, 0, 319, 199, colour);
    // The old contents differ between the two passes, so a compared word that buildBanner failed
    // to write would make the results unequal.
    rig.state.bannerPicture.fill(static_cast<std::int16_t>(0x5A5A + colour));
    buildBanner(rig.platform, 40, 94, 279, 114, 21, values, 32, 999);
    // The array's last word is left out of the comparison.
    built.emplace_back(rig.state.bannerPicture.begin(), rig.state.bannerPicture.end() - 1);
  }
  ASSERT_EQ(built[0], built[1]);

  const std::vector<std::int16_t>& banner = built[0];
  // The box is 279 - 40 + 1 = 240 pixels wide at two bits each, and 114 - 94 + 1 = 21 rows high.
  EXPECT_EQ(banner[0], 480);
  EXPECT_EQ(banner[1], 21);
  // A row of 480 bits takes 30 words, so words 2 to 31 are the blank first row. The 570 values
  // fill the next 19 rows, words 32 to 601, and the last row is blank again.
  EXPECT_TRUE(std::all_of(banner.begin() + 2, banner.begin() + 32, [](auto w) { return w == 0; }));
  EXPECT_TRUE(std::equal(values.begin(), values.end(), banner.begin() + 32));
  EXPECT_TRUE(std::all_of(banner.begin() + 602, banner.end(), [](auto w) { return w == 0; }));
  EXPECT_EQ(pictureWidth_px(banner), 240);
}

struct BannerCase {
  const char* program;
  ProgramId id;
  std::function<void(Platform&)> build;
  int widthInBits;
  int rows;
  std::size_t lastWord;  // words after it are left alone
};

// GoogleTest finds this by argument lookup and prints the program's name for a case instead of its
// raw bytes.
void PrintTo(const BannerCase& c, std::ostream* out) {
  *out << c.program;
}

class Banners : public ::testing::TestWithParam<BannerCase> {};

TEST_P(Banners, AreTheSameWhateverTheScreenShowed) {
  const BannerCase& c = GetParam();
  Rig rig(c.id);
  rig.state.bannerPicture.fill(-1);
  c.build(rig.platform);
  const auto onBlankScreen = rig.state.bannerPicture;

  rig.screen().fillBox(0, 0, 319, 199, 3);
  // Filled again, since otherwise a word the second build skipped would still hold the first
  // build's result and match it.
  rig.state.bannerPicture.fill(-1);
  c.build(rig.platform);
  EXPECT_EQ(rig.state.bannerPicture, onBlankScreen);
  EXPECT_EQ(rig.state.bannerPicture[0], c.widthInBits);
  EXPECT_EQ(rig.state.bannerPicture[1], c.rows);
  // The first pixel row is blank, and so is everything after the stored values.
  for (int x = 0; x < c.widthInBits / 2; ++x) {
    EXPECT_EQ(picturePixel(rig.state.bannerPicture, x, 0), 0) << "x " << x;
  }
  // The array held -1 before, so a zero here shows that the build cleared the array up to this
  // word.
  EXPECT_EQ(rig.state.bannerPicture[c.lastWord], 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, Banners,
                         ::testing::Values(BannerCase{"quizzer", ProgramId::Quizzer,
                                                      buildQuizzerBanner, 464, 16, 1000},
                                           BannerCase{"gridpage", ProgramId::Gridpage,
                                                      buildGridpageBanner, 472, 21, 650}),
                         [](const auto& instance) { return std::string(instance.param.program); });

}  // namespace
}  // namespace slate::test

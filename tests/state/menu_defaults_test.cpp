// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's defaults for the shared state block.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "assets/assets.h"
#include "common/state/shared_state.h"

namespace slate {
namespace {

// Fixture for the fill tests. SetUp builds one block full of marker values and a twin of it, and
// each test then calls fillMenuDefaults on state_ itself, so before_ still shows what stood there
// earlier.
class MenuDefaults : public ::testing::Test {
 protected:
  // Every item holds something before the fill, so a fill that forgets to
  // clear or that spills over shows.
  void SetUp() override {
    state_ = std::make_unique<SharedState>();
    SharedState& s = *state_;
    s.tutorTexts.fill("tutor");
    s.regroupedDigits.fill(7.0F);
    s.regroupedTexts.fill("12");
    s.worksheetNumbers[2].fill(5.0F);
    s.worksheetTexts[1].fill("5342");
    s.bannerPicture.fill(9);
    s.pupilRecordNumber = {4, 4};
    s.factOrder.fill(3);
    s.factUsed.fill(1);
    s.columnNames.fill("tens");
    s.pupilName = {"", "Ann"};
    s.pupilTag = {"", "Class 2"};
    s.resultsTable[1][2] = {1, 2, 3, 4, 5};
    s.scoreScratch.fill("scratch");
    s.commaPicture.fill(6);
    s.problemDigits.fill("9");
    s.problemNumbers = {1, 2, 3, 4};
    s.factTable[10] = {1, 2, 3, 4};
    s.reserved10.fill(0xAB);
    s.reserved37.fill(0xCD);
    // The pictures start at -1 rather than 0 because the fill has to zero the words behind each
    // picture. Leftover zeros would hide a fill that copies the picture and skips the rest.
    s.titlePicture.fill(-1);
    s.headingPicture.fill(-1);
    s.continuePicture.fill(-1);
    s.donePicture.fill(-1);
    s.sidePicture.fill(-1);
    s.digitPictures.fill(-1);
    s.objectPictures1to4.fill(-1);
    s.objectPicture5.fill(-1);
    s.objectPictures6and7.fill(-1);
    // Taken after the last assignment above; a marker set later would be missing from the twin and
    // look like a change made by the fill.
    before_ = std::make_unique<SharedState>(s);
  }

  std::unique_ptr<SharedState> state_;
  std::unique_ptr<SharedState> before_;
};

// Each item compared here got a marker in SetUp, which the comparison relies on: an item left at
// its initial value would compare equal even if the fill cleared it. A new item that the fill must
// leave alone therefore needs a line in both places.
TEST_F(MenuDefaults, LeaveTheProgramsItemsAndThePupilAlone) {
  fillMenuDefaults(*state_);
  const SharedState& s = *state_;
  const SharedState& b = *before_;
  EXPECT_EQ(s.tutorTexts, b.tutorTexts);
  EXPECT_EQ(s.regroupedDigits, b.regroupedDigits);
  EXPECT_EQ(s.regroupedTexts, b.regroupedTexts);
  EXPECT_EQ(s.worksheetNumbers, b.worksheetNumbers);
  EXPECT_EQ(s.worksheetTexts, b.worksheetTexts);
  EXPECT_EQ(s.bannerPicture, b.bannerPicture);
  EXPECT_EQ(s.pupilRecordNumber, b.pupilRecordNumber);
  EXPECT_EQ(s.factOrder, b.factOrder);
  EXPECT_EQ(s.factUsed, b.factUsed);
  EXPECT_EQ(s.columnNames, b.columnNames);
  EXPECT_EQ(s.pupilName, b.pupilName);
  EXPECT_EQ(s.pupilTag, b.pupilTag);
  EXPECT_EQ(s.resultsTable, b.resultsTable);
  EXPECT_EQ(s.scoreScratch, b.scoreScratch);
  EXPECT_EQ(s.commaPicture, b.commaPicture);
  EXPECT_EQ(s.problemDigits, b.problemDigits);
  EXPECT_EQ(s.problemNumbers, b.problemNumbers);
  EXPECT_EQ(s.factTable, b.factTable);
  EXPECT_EQ(s.reserved10, b.reserved10);
  EXPECT_EQ(s.reserved37, b.reserved37);
}

TEST_F(MenuDefaults, CopyEveryPictureWithTheRestOfItsItemZero) {
  fillMenuDefaults(*state_);
  SharedState& s = *state_;
  // Pairs the place in the block with the asset it should hold; the item may be longer than the
  // picture, never shorter.
  struct Copy {
    const char* name;
    std::span<const std::int16_t> item;
    std::span<const std::int16_t> picture;
  };
  std::vector<Copy> copies = {
      {"title", s.titlePicture, assets::titlePicture()},
      {"heading", s.headingPicture, assets::headingPicture()},
      {"continue", s.continuePicture, assets::continuePicture()},
      {"done", s.donePicture, assets::donePicture()},
      {"side", s.sidePicture, assets::sidePicture()},
  };
  for (int d = 0; d <= 9; ++d)
    copies.push_back({"digit", s.digitPicture(d), assets::digitPicture(d)});
  for (int n = 1; n <= 7; ++n) {
    copies.push_back({"object", s.objectPicture(n), assets::objectPicture(n)});
  }
  for (const Copy& copy : copies) {
    SCOPED_TRACE(copy.name);
    // Has to stop the test, since std::equal takes its length from the picture and would read past
    // the end of a shorter item.
    ASSERT_GE(copy.item.size(), copy.picture.size());
    EXPECT_TRUE(std::equal(copy.picture.begin(), copy.picture.end(), copy.item.begin()));
    // Checks the tail from the first word after the picture to the end of the item, where the -1
    // markers must have become 0.
    EXPECT_TRUE(std::all_of(copy.item.begin() + static_cast<std::ptrdiff_t>(copy.picture.size()),
                            copy.item.end(), [](std::int16_t w) { return w == 0; }));
  }
}

TEST_F(MenuDefaults, TextsFitWhereTheProgramsPrintThem) {
  fillMenuDefaults(*state_);
  const SharedState& s = *state_;
  // Labels sit at the index of their own number, so "3" is at 3; index 0 is not looked at.
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(s.optionLabels[static_cast<std::size_t>(k)], std::to_string(k));

  // A set drops duplicates, so two equal words would leave fewer than 4 at the end.
  std::set<std::string> praise;
  for (std::size_t k = 1; k <= 4; ++k) {
    const std::string& word = s.praiseWords[k];
    EXPECT_FALSE(word.empty());
    // The game prints word + "!" from column 30; the tutor slides
    // word + ", " + a name of up to 7 + "!" and shows it only under 20.
    EXPECT_LE(word.size() + 1, 11U) << word;
    // This is the tighter of the two limits: a word of 9 gives 9 + 2 + 7 + 1 = 19 and passes,
    // while one of 10 still fits the game but reaches 20 here.
    EXPECT_LT(word.size() + 2 + 7 + 1, 20U) << word;
    praise.insert(word);
  }
  EXPECT_EQ(praise.size(), 4U);

  for (std::size_t k = 1; k <= 4; ++k) {
    const std::string& name = s.endChoiceNames[k];
    EXPECT_FALSE(name.empty());
    // Seven columns lie before the text and "k. " takes three, which leaves 30 for the name on a
    // 40 column row.
    EXPECT_LE(7 + 3 + name.size(), 40U) << name;  // "k. " from column 8
  }
  EXPECT_NE(s.endChoiceNames[3].find("sign off"), std::string::npos)
      << "choice 3 signs the pupil off";

  for (std::size_t k = 1; k <= 4; ++k) {
    const std::string& name = s.optionNames[k];
    EXPECT_FALSE(name.empty());
    // Starting one column further right leaves 29 for the name.
    EXPECT_LE(8 + 3 + name.size(), 40U) << name;  // "k. " from column 9
  }
  for (float colour : s.menuColours) EXPECT_TRUE(colour >= 0 && colour <= 3);
}

TEST(PictureSlots, TileTheirItemsWithoutOverlap) {
  SharedState s;
  // Walks the item slot by slot: nine slots of 31 words and a last one of 43 make 322, and ending
  // exactly at the item's end proves that no word is left over.
  const std::int16_t* next = s.digitPictures.data();
  for (int d = 0; d <= 9; ++d) {
    const auto slot = s.digitPicture(d);
    EXPECT_EQ(slot.data(), next);
    EXPECT_EQ(slot.size(), d == 9 ? 43U : 31U);
    next += slot.size();
  }
  EXPECT_EQ(next, s.digitPictures.data() + s.digitPictures.size());
  // A digit outside 0 to 9 yields an empty span, not a slot beyond the item.
  EXPECT_TRUE(s.digitPicture(10).empty());

  // Objects 1 to 4 share one item in steps of 131 words, 5 has an item to itself with 141, and 6
  // and 7 share the last. Objects count from 1, so object n is at index n - 1.
  const std::int16_t* expected[] = {&s.objectPictures1to4[0],   &s.objectPictures1to4[131],
                                    &s.objectPictures1to4[262], &s.objectPictures1to4[393],
                                    &s.objectPicture5[0],       &s.objectPictures6and7[0],
                                    &s.objectPictures6and7[131]};
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(s.objectPicture(n).data(), expected[n - 1]) << n;
    EXPECT_EQ(s.objectPicture(n).size(), n == 5 ? 141U : 131U) << n;
  }
  EXPECT_TRUE(s.objectPicture(0).empty());
  // The const accessors must lead to the same storage as the others; digit 3 starts at 3 * 31 =
  // 93.
  const SharedState& constant = s;
  EXPECT_EQ(constant.objectPicture(6).data(), expected[5]);
  EXPECT_EQ(constant.digitPicture(3).data(), s.digitPictures.data() + 93);
}

}  // namespace
}  // namespace slate

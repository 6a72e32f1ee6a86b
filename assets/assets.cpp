// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/assets.h"

#include "assets/art_data.h"

namespace slate::assets {
namespace {

// Every picture must fit the item of the shared state block it is copied
// into; a drawing that grows too big stops the build here.
constexpr bool fits(std::span<const std::int16_t> picture, std::size_t words) {
  return picture.size() <= words;
}
static_assert(fits(art::kTitle, 501));
static_assert(fits(art::kHeading, 1001));
static_assert(fits(art::kContinue, 701));
static_assert(fits(art::kDone, 801));
static_assert(fits(art::kSide, 801));

// The programs keep only the rows between the blank first and last ones.
template <std::size_t N>
constexpr bool bannerIs(const std::array<std::int16_t, N>& banner, int width_px, int rows,
                        std::size_t last_word) {
  // The first word is the width in bits at two a pixel, 480 for 240 pixels, and the second the
  // number of rows. last_word is an index, so N must be greater: a slice ending at word 601 needs
  // at least 602 words.
  return banner[0] == 2 * width_px && banner[1] == rows && N > last_word;
}
static_assert(bannerIs(art::kFactpageBanner, 240, 21, 601));
static_assert(bannerIs(art::kGridpageBanner, 236, 21, 591));
static_assert(bannerIs(art::kQuizzerBanner, 232, 16, 436));

constexpr std::array<std::span<const std::int16_t>, 10> kDigits = {
    art::kDigit0, art::kDigit1, art::kDigit2, art::kDigit3, art::kDigit4,
    art::kDigit5, art::kDigit6, art::kDigit7, art::kDigit8, art::kDigit9};
static_assert(fits(kDigits[0], 31) && fits(kDigits[1], 31) && fits(kDigits[2], 31) &&
              fits(kDigits[3], 31) && fits(kDigits[4], 31) && fits(kDigits[5], 31) &&
              fits(kDigits[6], 31) && fits(kDigits[7], 31) && fits(kDigits[8], 31) &&
              fits(kDigits[9], 43));

constexpr std::array<std::span<const std::int16_t>, 7> kObjects = {
    art::kObject1, art::kObject2, art::kObject3, art::kObject4,
    art::kObject5, art::kObject6, art::kObject7};
static_assert(fits(kObjects[0], 131) && fits(kObjects[1], 131) && fits(kObjects[2], 131) &&
              fits(kObjects[3], 131) && fits(kObjects[4], 141) && fits(kObjects[5], 131) &&
              fits(kObjects[6], 131));

// Kept at namespace scope because glyph() returns a reference, which must stay valid after the
// call.
const std::array<std::uint8_t, 8> kBlankGlyph{};

}  // namespace

const std::array<std::uint8_t, 8>& glyph(unsigned char c) {
  if (c < 32) return kBlankGlyph;
  return art::kFont[c - 32];
}

std::span<const std::int16_t> titlePicture() {
  return art::kTitle;
}
std::span<const std::int16_t> headingPicture() {
  return art::kHeading;
}
std::span<const std::int16_t> continuePicture() {
  return art::kContinue;
}
std::span<const std::int16_t> donePicture() {
  return art::kDone;
}
std::span<const std::int16_t> sidePicture() {
  return art::kSide;
}

std::span<const std::int16_t> digitPicture(int digit) {
  // Anything but 0..9 gives an empty span, so check the size before reading a header from it.
  if (digit < 0 || digit > 9) return {};
  return kDigits[static_cast<std::size_t>(digit)];
}

std::span<const std::int16_t> objectPicture(int number) {
  // Objects count from 1 and the table from 0: number 7 reads entry 6, and 0 gives an empty span.
  if (number < 1 || number > 7) return {};
  return kObjects[static_cast<std::size_t>(number - 1)];
}

std::span<const std::int16_t> factpageBannerValues() {
  // 240 pixels at two bits take 30 words a row. After 2 header words and the blank row's 30, the
  // slice starts at word 32, and 19 rows of 30 make 570.
  return std::span<const std::int16_t>(art::kFactpageBanner).subspan(32, 570);
}
std::span<const std::int16_t> gridpageBannerValues() {
  return std::span<const std::int16_t>(art::kGridpageBanner).subspan(32, 560);
}
std::span<const std::int16_t> quizzerBannerValues() {
  // 232 pixels take 29 words a row, so the slice starts at 2 + 29 = 31 and holds 14 rows, 406
  // words.
  return std::span<const std::int16_t>(art::kQuizzerBanner).subspan(31, 406);
}

}  // namespace slate::assets

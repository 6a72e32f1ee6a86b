// SPDX-License-Identifier: GPL-3.0-or-later
// The shared state block: the 41 items that menu1 and the four programs
// declare identically, in their fixed order, element types and sizes. It is
// the only data that crosses from one program to the next.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace slate {

template <std::size_t N>
using Bytes = std::array<std::uint8_t, N>;
template <std::size_t N>
using Singles = std::array<float, N>;
template <std::size_t N>
using Integers = std::array<std::int16_t, N>;
template <std::size_t N>
using Strings = std::array<std::string, N>;

inline constexpr int kDigitPictureWords = 31;
inline constexpr int kLastDigitPictureWords = 43;
inline constexpr int kObjectPictureWords = 131;
inline constexpr int kFifthObjectPictureWords = 141;

struct SharedState {
  Bytes<120> reserved1{};
  Singles<4> menuColours{};
  Bytes<40> reserved3{};
  Strings<10> tutorTexts{};
  Singles<10> regroupedDigits{};
  Strings<10> regroupedTexts{};
  Bytes<80> reserved7{};
  std::array<Singles<21>, 4> worksheetNumbers{};
  std::array<Strings<21>, 4> worksheetTexts{};
  Bytes<5504> reserved10{};
  Integers<701> continuePicture{};
  Integers<1001> bannerPicture{};
  Integers<1001> headingPicture{};
  Integers<2> pupilRecordNumber{};
  Integers<801> donePicture{};
  Integers<801> sidePicture{};
  // Digits 0 to 9, 31 words each; the last has room for 43.
  Integers<9 * kDigitPictureWords + kLastDigitPictureWords> digitPictures{};
  Integers<101> factOrder{};
  Integers<101> factUsed{};
  Strings<10> optionNames{};
  Strings<10> optionLabels{};
  Strings<7> praiseWords{};
  Bytes<32> reserved23{};
  Strings<10> columnNames{};
  Strings<5> endChoiceNames{};
  Bytes<40> reserved26{};
  Strings<2> pupilName{};
  Strings<2> pupilTag{};
  Bytes<98> reserved29{};
  std::array<std::array<Integers<5>, 6>, 6> resultsTable{};
  Bytes<210> reserved31{};
  Strings<4> scoreScratch{};
  Integers<21> commaPicture{};
  Strings<10> problemDigits{};
  Singles<4> problemNumbers{};
  std::array<Singles<4>, 101> factTable{};
  Bytes<484> reserved37{};
  Integers<4 * kObjectPictureWords> objectPictures1to4{};
  Integers<kFifthObjectPictureWords> objectPicture5{};
  Integers<501> titlePicture{};
  Integers<2 * kObjectPictureWords> objectPictures6and7{};

  // Digit picture d (0..9): 31 words, 43 for the last.
  std::span<std::int16_t> digitPicture(int d);
  std::span<const std::int16_t> digitPicture(int d) const;
  // Object picture n (1..7) in the block's order.
  std::span<std::int16_t> objectPicture(int n);
  std::span<const std::int16_t> objectPicture(int n) const;
};

// Fills every item the launcher owns with slate's own defaults: pictures,
// option labels "1" to "9", praise words, end-menu texts, colours, and the
// option names QUIZZER shows. The programs' own items are left alone.
void fillMenuDefaults(SharedState& state);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/state/shared_state.h"

#include <algorithm>

#include "assets/assets.h"
#include "common/profile/program_facts.h"

namespace slate {
namespace {

template <typename Words>
std::span<Words> digitSlot(std::span<Words> all, int d) {
  if (d < 0 || d > 9) return {};
  const auto start = static_cast<std::size_t>(d) * kDigitPictureWords;
  return all.subspan(start, d == 9 ? kLastDigitPictureWords : kDigitPictureWords);
}

template <typename Words>
std::span<Words> objectSlot(std::span<Words> first4, std::span<Words> fifth, std::span<Words> last2,
                            int n) {
  if (n >= 1 && n <= 4) {
    return first4.subspan(static_cast<std::size_t>(n - 1) * kObjectPictureWords,
                          kObjectPictureWords);
  }
  if (n == 5) return fifth;
  if (n == 6 || n == 7) {
    return last2.subspan(static_cast<std::size_t>(n - 6) * kObjectPictureWords,
                         kObjectPictureWords);
  }
  return {};
}

// The picture fills the front of the item; the rest of the item is zero so no
// earlier drawing shows through.
void copyPicture(std::span<std::int16_t> item, std::span<const std::int16_t> picture) {
  std::fill(item.begin(), item.end(), std::int16_t{0});
  std::copy_n(picture.begin(), std::min(item.size(), picture.size()), item.begin());
}

}  // namespace

std::span<std::int16_t> SharedState::digitPicture(int d) {
  return digitSlot(std::span<std::int16_t>(digitPictures), d);
}
std::span<const std::int16_t> SharedState::digitPicture(int d) const {
  return digitSlot(std::span<const std::int16_t>(digitPictures), d);
}

std::span<std::int16_t> SharedState::objectPicture(int n) {
  return objectSlot(std::span<std::int16_t>(objectPictures1to4),
                    std::span<std::int16_t>(objectPicture5),
                    std::span<std::int16_t>(objectPictures6and7), n);
}
std::span<const std::int16_t> SharedState::objectPicture(int n) const {
  return objectSlot(std::span<const std::int16_t>(objectPictures1to4),
                    std::span<const std::int16_t>(objectPicture5),
                    std::span<const std::int16_t>(objectPictures6and7), n);
}

void fillMenuDefaults(SharedState& state) {
  copyPicture(state.titlePicture, assets::titlePicture());
  copyPicture(state.headingPicture, assets::headingPicture());
  copyPicture(state.continuePicture, assets::continuePicture());
  copyPicture(state.donePicture, assets::donePicture());
  copyPicture(state.sidePicture, assets::sidePicture());
  for (int d = 0; d <= 9; ++d) copyPicture(state.digitPicture(d), assets::digitPicture(d));
  for (int n = 1; n <= 7; ++n) copyPicture(state.objectPicture(n), assets::objectPicture(n));

  for (int k = 1; k <= 9; ++k) state.optionLabels[static_cast<std::size_t>(k)] = std::to_string(k);

  // The programs add the rest: "Great, Ann!" in the tutor, "Great!" in the game.
  state.praiseWords[1] = "Great";
  state.praiseWords[2] = "Super";
  state.praiseWords[3] = "Well done";
  state.praiseWords[4] = "Excellent";

  // In the end menu's order: again, the menu, sign off, stop.
  state.endChoiceNames[1] = "Do it again";
  state.endChoiceNames[2] = "Back to the menu";
  state.endChoiceNames[3] = "Next pupil (sign off)";
  state.endChoiceNames[4] = "Stop";

  // Background, text, highlight and accent colour of the launcher.
  state.menuColours = {0.0F, 3.0F, 1.0F, 2.0F};

  // QUIZZER's; borrower writes its own over them, and the launcher's next
  // start puts these back.
  const ProgramFacts& quizzer = programFacts(ProgramId::Quizzer);
  for (int k = 1; k <= 4; ++k) {
    state.optionNames[static_cast<std::size_t>(k)] = quizzer.optionName(k);
  }
}

}  // namespace slate

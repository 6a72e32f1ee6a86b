// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/screen_frame/screen_frame.h"

#include <span>
#include <string_view>

#include "common/keyboard/key_input.h"
#include "common/layout/layout.h"
#include "common/platform/keys.h"
#include "common/platform/picture.h"
#include "common/platform/platform.h"
#include "common/profile/profile.h"
#include "common/profile/program_facts.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

constexpr int kContinueX_px = 40;
constexpr int kContinueY_px = 177;
// What the continue prompt's picture says.
constexpr std::string_view kContinueWords = "Press SPACE BAR to continue";
// FACTPAGE blanks the prompt's strip before drawing and after Space; Esc
// blanks from this text row down instead.
constexpr int kStripTop_px = 180;
constexpr int kStripBottom_px = 195;
constexpr int kEscClearRow = 9;

void drawAt(Screen& screen, std::span<const std::int16_t> picture,
            const ProgramProfile::PicturePlace& place) {
  if (place.x_px < 0) return;
  screen.drawPicture(place.x_px, place.y_px, picture, place.mode);
}

}  // namespace

void ScreenFrame::newScreen(int option) {
  Screen& screen = platform_.screen;
  const SharedState& state = platform_.state;
  screen.clear();
  if (isScoredOption(profile_.id, option) && profile_.scoredHeadingPlace.x_px >= 0) {
    // The scored options keep the top of the screen for the SCORE box.
    drawAt(screen, state.headingPicture, profile_.scoredHeadingPlace);
  } else {
    drawAt(screen, state.titlePicture, profile_.titlePlace);
    drawAt(screen,
           profile_.bannerIsHeading ? std::span<const std::int16_t>(state.headingPicture)
                                    : std::span<const std::int16_t>(state.bannerPicture),
           profile_.bannerPlace);
  }
  if (profile_.newScreenClearRow > 0) {
    layout_.clearRow = profile_.newScreenClearRow;
    layout_.clearBelowRow();
  }
}

void ScreenFrame::waitToContinue(int option) {
  Screen& screen = platform_.screen;
  if (profile_.continuePollsAndBlanks) {
    screen.fillBox(0, kStripTop_px, kScreenWidth_px - 1, kStripBottom_px, 0);
  }
  const std::span<const std::int16_t> prompt = platform_.state.continuePicture;
  screen.drawPicture(kContinueX_px, kContinueY_px, prompt, DrawMode::Xor);
  screen.speak(kContinueX_px, kContinueY_px, kContinueX_px + pictureWidth_px(prompt) - 1,
               kContinueY_px + pictureRows(prompt) - 1, kContinueWords);
  if (!profile_.continueTune.empty() && (!profile_.continueTuneOnlyInOptionOne || option == 1)) {
    platform_.sound.playMusic(profile_.continueTune);
  }
  if (!profile_.continuePollsAndBlanks) {
    keys_.waitSpaceOrEsc();
    return;
  }
  // FACTPAGE polls for the two keys itself; every other key is dropped.
  do {
    keys_.lastKey = platform_.keyboard.waitForKey();
  } while (keys_.lastKey != keys::kSpace && !keys_.lastKeyIsEsc());
  if (keys_.lastKeyIsEsc()) {
    layout_.clearRow = kEscClearRow;
    layout_.clearBelowRow();
  } else {
    screen.fillBox(0, kContinueY_px, kScreenWidth_px - 1, kScreenHeight_px - 1, 0);
  }
}

}  // namespace slate

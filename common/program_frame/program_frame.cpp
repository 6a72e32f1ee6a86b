// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/program_frame/program_frame.h"

#include <algorithm>
#include <cstddef>

#include "common/platform/platform.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

constexpr std::string_view kLoadingText = "Loading Menu...";

}  // namespace

// screenFrame refers to this object's own keys and layout; in a copy it would still use the
// original's.
ProgramFrame::ProgramFrame(Platform& platformIn, ProgramId id)
    : platform(platformIn),
      profile(profileFor(id)),
      keys(platformIn, profile),
      layout(platformIn, profile),
      screenFrame(platformIn, profile, keys, layout) {}

void ProgramFrame::buildBanner() {
  slate::buildBanner(platform, profile.banner);
}

void ProgramFrame::exitToMenu() {
  platform.screen.locate(profile.loadingRow, profile.loadingColumn);
  platform.screen.printLine(kLoadingText);
  platform.program.chain(ProgramId::Menu1);
}

void ProgramFrame::exitToMenu(int row) {
  platform.screen.locate(row, profile.loadingColumn);
  platform.screen.printLine(kLoadingText);
  platform.screen.locate(1, 1);
  platform.program.chain(ProgramId::Menu1);
}

// With firstWord 5, ten values and lastZeroWord 20, words 2 to 4 become zero, 5 to 14 take the
// values and 15 to 20 become zero, if the picture is that long.
void buildBanner(Platform& platform, int x1, int y1, int x2, int y2, int rows,
                 std::span<const std::int16_t> values, int firstWord, int lastZeroWord) {
  std::span<std::int16_t> banner(platform.state.bannerPicture);
  const auto size = static_cast<int>(banner.size());
  // The capture only sets the header; every word after it is written below.
  platform.screen.capture(x1, y1, x2, y2, banner);
  banner[1] = static_cast<std::int16_t>(rows);
  // Keeps the fills off words 0 and 1, and first within the picture, so the count below can't go
  // negative.
  const int first = std::clamp(firstWord, 2, size);
  std::fill(banner.begin() + 2, banner.begin() + first, std::int16_t{0});
  const int copied = std::min(static_cast<int>(values.size()), size - first);
  std::copy_n(values.begin(), copied, banner.begin() + first);
  // lastZeroWord is inclusive, hence the 1; when it lies before the end of the copied values, the
  // clamp makes the last fill empty.
  const int zeroEnd = std::clamp(lastZeroWord + 1, first + copied, size);
  std::fill(banner.begin() + first + copied, banner.begin() + zeroEnd, std::int16_t{0});
}

void buildBanner(Platform& platform, const ProgramProfile::BannerPlan& plan) {
  if (plan.values == nullptr) return;
  buildBanner(platform, plan.x1_px, plan.y1_px, plan.x2_px, plan.y2_px, plan.rows, plan.values(),
              plan.firstWord, plan.lastZeroWord);
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "borrower/start_up.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/drill/drill.h"
#include "common/platform/picture.h"
#include "common/platform/platform.h"
#include "common/profile/program_facts.h"
#include "common/program_frame/program_frame.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

// Read in this order, after the option names: the column names, the suffix.
constexpr std::array<std::string_view, 7> kBuiltInTexts = {
    "ones", "tens", "hundreds", "thousands", "ten-thousands", "hundred-thousands", " column.",
};

// Hands out the built-in texts one after another. It does not check for the end, so callers may
// take at most the eleven entries.
class TextList {
 public:
  std::string next() { return std::string(kBuiltInTexts[next_++]); }

 private:
  std::size_t next_ = 0;
};

constexpr int kCommaSize_px = 8;

}  // namespace

void buildCommaPicture(SharedState& state) {
  // Row, then the two columns lit in that row.
  constexpr int kStrokes[][3] = {{2, 4, 5}, {3, 4, 5}, {4, 3, 4}, {5, 2, 3}};
  std::array<std::uint8_t, kCommaSize_px * kCommaSize_px> colours{};
  for (const auto& stroke : kStrokes) {
    // Colours are stored row by row: the stroke {2, 4, 5} lights cells 2 * 8 + 4 = 20 and 21.
    colours[stroke[0] * kCommaSize_px + stroke[1]] = 3;
    colours[stroke[0] * kCommaSize_px + stroke[2]] = 3;
  }
  const std::vector<std::int16_t> picture = makePicture(kCommaSize_px, kCommaSize_px, colours);
  // Zeroing first leaves no old data behind a shorter picture, and the smaller of the two sizes
  // keeps the copy inside the array.
  state.commaPicture.fill(0);
  std::copy_n(picture.begin(), std::min(picture.size(), state.commaPicture.size()),
              state.commaPicture.begin());
}

void loadBuiltInTexts(SharedState& state, BorrowerValues& values) {
  const ProgramFacts& facts = programFacts(ProgramId::Borrower);
  for (int i = 1; i <= 4; ++i) state.optionNames[i] = facts.optionName(i);
  TextList list;
  for (int i = 1; i <= 6; ++i) state.columnNames[i] = list.next();
  values.columnSuffix = list.next();
}

void startBorrower(Drill& drill, BorrowerValues& values) {
  SharedState& state = drill.frame().platform.state;
  drill.startUp({.readTexts = [&] { loadBuiltInTexts(state, values); },
                 .ownSetUp = [&] { buildCommaPicture(state); }});
}

}  // namespace slate

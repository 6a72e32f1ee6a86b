// SPDX-License-Identifier: GPL-3.0-or-later
// The block's 41 items as one public list, in their fixed order: the codec,
// the item count and the tests all go through it, so an item cannot be
// left out of one of them without the others noticing.
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>

#include "common/state/shared_state.h"

namespace slate {

template <class Member>
struct StateItem {
  std::string_view name;
  Member SharedState::*member;
};
// Spelt out for compilers without deduction for aggregates (clang before 17,
// which builds the fuzzers).
template <class Member>
StateItem(std::string_view, Member SharedState::*) -> StateItem<Member>;

inline constexpr auto kStateItems = std::make_tuple(
    StateItem{"reserved1", &SharedState::reserved1},
    StateItem{"menuColours", &SharedState::menuColours},
    StateItem{"reserved3", &SharedState::reserved3},
    StateItem{"tutorTexts", &SharedState::tutorTexts},
    StateItem{"regroupedDigits", &SharedState::regroupedDigits},
    StateItem{"regroupedTexts", &SharedState::regroupedTexts},
    StateItem{"reserved7", &SharedState::reserved7},
    StateItem{"worksheetNumbers", &SharedState::worksheetNumbers},
    StateItem{"worksheetTexts", &SharedState::worksheetTexts},
    StateItem{"reserved10", &SharedState::reserved10},
    StateItem{"continuePicture", &SharedState::continuePicture},
    StateItem{"bannerPicture", &SharedState::bannerPicture},
    StateItem{"headingPicture", &SharedState::headingPicture},
    StateItem{"pupilRecordNumber", &SharedState::pupilRecordNumber},
    StateItem{"donePicture", &SharedState::donePicture},
    StateItem{"sidePicture", &SharedState::sidePicture},
    StateItem{"digitPictures", &SharedState::digitPictures},
    StateItem{"factOrder", &SharedState::factOrder}, StateItem{"factUsed", &SharedState::factUsed},
    StateItem{"optionNames", &SharedState::optionNames},
    StateItem{"optionLabels", &SharedState::optionLabels},
    StateItem{"praiseWords", &SharedState::praiseWords},
    StateItem{"reserved23", &SharedState::reserved23},
    StateItem{"columnNames", &SharedState::columnNames},
    StateItem{"endChoiceNames", &SharedState::endChoiceNames},
    StateItem{"reserved26", &SharedState::reserved26},
    StateItem{"pupilName", &SharedState::pupilName}, StateItem{"pupilTag", &SharedState::pupilTag},
    StateItem{"reserved29", &SharedState::reserved29},
    StateItem{"resultsTable", &SharedState::resultsTable},
    StateItem{"reserved31", &SharedState::reserved31},
    StateItem{"scoreScratch", &SharedState::scoreScratch},
    StateItem{"commaPicture", &SharedState::commaPicture},
    StateItem{"problemDigits", &SharedState::problemDigits},
    StateItem{"problemNumbers", &SharedState::problemNumbers},
    StateItem{"factTable", &SharedState::factTable},
    StateItem{"reserved37", &SharedState::reserved37},
    StateItem{"objectPictures1to4", &SharedState::objectPictures1to4},
    StateItem{"objectPicture5", &SharedState::objectPicture5},
    StateItem{"titlePicture", &SharedState::titlePicture},
    StateItem{"objectPictures6and7", &SharedState::objectPictures6and7});

inline constexpr std::size_t kStateItemCount = std::tuple_size_v<decltype(kStateItems)>;

// Calls visit(name, item) for every item of state in the block's order.
template <class State, class Visit>
void forEachStateItem(State& state, Visit&& visit) {
  std::apply([&](const auto&... items) { (visit(items.name, state.*(items.member)), ...); },
             kStateItems);
}

namespace state_items_detail {

// Lays the listed items out as the compiler lays out the struct: if the list
// leaves an item out, the sizes cannot agree. (An item listed in another's
// place is what the round-trip tests with distinct values catch.)
template <class... Members>
constexpr std::size_t laidOutSize(const std::tuple<StateItem<Members>...>&) {
  std::size_t size = 0;
  ((size = (size + alignof(Members) - 1) / alignof(Members) * alignof(Members) + sizeof(Members)),
   ...);
  constexpr std::size_t kAlign = alignof(SharedState);
  return (size + kAlign - 1) / kAlign * kAlign;
}

}  // namespace state_items_detail

static_assert(state_items_detail::laidOutSize(kStateItems) == sizeof(SharedState),
              "every item of SharedState is in kStateItems, once");
static_assert(kStateItemCount == 41, "the block has 41 items");

}  // namespace slate

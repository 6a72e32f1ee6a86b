// SPDX-License-Identifier: GPL-3.0-or-later
// A shared state block whose every element holds a value no other element
// holds, and the names of the items in which two blocks differ: an item the
// codec or a chain drops shows up by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "common/state/state_items.h"

namespace slate::test {

namespace distinct_detail {

struct Filler {
  std::uint32_t next = 1;

  void operator()(std::uint8_t& v) { v = static_cast<std::uint8_t>(next++ % 255 + 1); }
  void operator()(std::int16_t& v) { v = static_cast<std::int16_t>(next++ % 32000 - 16000); }
  void operator()(float& v) { v = static_cast<float>(next++) + 0.25F; }
  // Code page 437 bytes and a blank at the end, which a text codec might lose.
  void operator()(std::string& v) { v = "\x81t" + std::to_string(next++) + " "; }
  template <class T, std::size_t N>
  void operator()(std::array<T, N>& items) {
    for (T& item : items) (*this)(item);
  }
};

}  // namespace distinct_detail

inline std::unique_ptr<SharedState> distinctBlock() {
  auto state = std::make_unique<SharedState>();
  distinct_detail::Filler fill;
  forEachStateItem(*state, [&fill](std::string_view, auto& item) { fill(item); });
  return state;
}

inline std::vector<std::string> differingItems(const SharedState& a, const SharedState& b) {
  std::vector<std::string> names;
  std::apply(
      [&](const auto&... items) {
        ((a.*(items.member) == b.*(items.member) ? void() : void(names.emplace_back(items.name))),
         ...);
      },
      kStateItems);
  return names;
}

}  // namespace slate::test

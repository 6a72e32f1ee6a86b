// SPDX-License-Identifier: GPL-3.0-or-later
// The shared state block on disk, for the hand-over between programs: its
// bytes, validated by magic, version, item sizes and a CRC-32 on reading.
// A chain writes them as a private file (0600 in a 0700 folder), to a
// temporary name and renamed (hosts/exec/exec_chain.cpp).
#pragma once

#include <string>
#include <string_view>

#include "common/state/shared_state.h"

namespace slate {

std::string encodeState(const SharedState& state);
// Returns false and says why in problem when the bytes are not a valid block;
// state is then unchanged.
bool decodeState(std::string_view bytes, SharedState& state, std::string& problem);

// Returns false with the reason ("cannot open: No such file", "bad checksum").
bool readStateFile(const std::string& path, SharedState& state, std::string& problem);
// Whether the regular file at path begins as a block does, whole or not.
bool looksLikeStateFile(const std::string& path);
// Whether bytes, a file's first ones, begin as a block does; with cutShort
// also when they stop before the block's magic is whole (a write cut short,
// nothing written at all included).
bool beginsAsBlock(std::string_view bytes, bool cutShort);

}  // namespace slate

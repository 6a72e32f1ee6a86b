// The shared state block on disk, for the hand-over between programs: a
// private file (0600 in a 0700 folder), written to a temporary name and
// renamed, validated by magic, version, item sizes and a CRC-32 on reading.
#pragma once

#include <string>
#include <string_view>

#include "common/state/shared_state.h"

namespace slate {

std::string encodeState(const SharedState& state);
// Returns false and says why in problem when the bytes are not a valid block;
// state is then unchanged.
bool decodeState(std::string_view bytes, SharedState& state, std::string& problem);

// Throws PlatformError naming the file on failure; nothing half-written stays.
void writeStateFile(const std::string& path, const SharedState& state);
// Returns false with the reason ("cannot open: No such file", "bad checksum").
bool readStateFile(const std::string& path, SharedState& state, std::string& problem);
// Whether the regular file at path begins as a block does, whole or not.
bool looksLikeStateFile(const std::string& path);

}  // namespace slate

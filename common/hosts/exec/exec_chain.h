// SPDX-License-Identifier: GPL-3.0-or-later
// How the desktop and headless hosts carry out a chain: the block goes to
// its file and the process is replaced by the sibling executable of that
// name in this program's own folder (never a path taken from outside).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/platform/host.h"

namespace slate {

// What the next program takes over from this one's host, as variables of
// its environment ("SLATE_CLOCK" = "36001.5").
using HandOnSettings = std::vector<std::pair<std::string, std::string>>;

// The sibling executable; throws PlatformError when it is not there to run,
// or when someone else could have put it there (own_folder.h).
std::string siblingExecutable(std::string_view program);

// Makes the hand-on settings; it may write files of its own (the headless
// host rewrites the key script).
using HandOnMaker = std::function<HandOnSettings()>;

// Writes the block and replaces this process. The next program's
// environment is this one's with SLATE_STATE (SLATE_STATE_TEMP, the private
// folder's identity, for a private block) and the hand-on settings on top. The block is written to
// a temporary first and put in place after makeHandOn returns, so a failure of either leaves the
// old block. Returns only by throwing PlatformError.
[[noreturn]] void execChain(const ChainHandOver& handOver, const HandOnMaker& makeHandOn);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-program runs in this process: the headless host takes its settings
// from a lookup instead of the environment, and a chain starts the next
// program on the same host with the block in memory. The tests and the
// golden cases run this way wherever the exec itself is not what is tested.
#pragma once

#include "common/hosts/headless/headless_host.h"
#include "common/registry/program_id.h"
#include "common/state/shared_state.h"

namespace slate {

// settings answers what the environment would (SLATE_KEYS, SLATE_SEED,
// SLATE_CLOCK, SLATE_DATE, SLATE_TRACE, SLATE_TRACE_PAUSES, SLATE_SNAPSHOTS,
// SLATE_PRINTER, SLATE_STATE for a block file to start from). Every program may print.
// Returns the exit status the executables would give, with the same lines
// on standard error.
int runInProcess(ProgramId first, const SettingLookup& settings);
// The same, leaving the block as the run ended with it in state, for a
// caller that checks it.
int runInProcess(ProgramId first, const SettingLookup& settings, SharedState& state);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// Where the shared state block may live. SLATE_STATE comes from outside, so
// before the block is read from or written to a path, the path is checked:
// a run writes only a file it owns by name, and reads no block that another
// user could have put there.
#pragma once

#include <string>

namespace slate {

// "" when path may hold this user's block; otherwise why not: its folder
// belongs to another user or any user may write in it, or path is there but
// is not a regular file of this user's (a link, a device, a folder).
std::string unsafeBlockPlace(const std::string& path);

// "" when path may be replaced by a block: it is absent, or it is a safe
// place that holds a block (damaged or not); otherwise why not ("it holds
// something other than a shared state block").
std::string unreplaceableByBlock(const std::string& path);

}  // namespace slate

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

// Makes a private folder (mode 0700) for the block in base (TMPDIR; /tmp
// when empty) and returns the path of the block file in it, which does not
// exist yet. Throws PlatformError when no folder can be made.
std::string makePrivateBlockPath(std::string base);

// Whether path is the block file of a private folder as makePrivateBlockPath
// makes it: FOLDER/state, FOLDER named slate-XXXXXX, this user's, mode 0700.
bool isPrivateBlockPath(const std::string& path);

// The identity of the private folder of the block file at path (its device
// and inode, "2049:1234567"), "" when path is not a private block path. A run
// removes only the folder it made, known by this identity, which a chain
// hands on: never one that merely looks like a private folder.
std::string privateFolderIdentity(const std::string& path);

}  // namespace slate

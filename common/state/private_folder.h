// SPDX-License-Identifier: GPL-3.0-or-later
// The private folder a run keeps its shared state block in when no file is
// named: TMPDIR/slate-XXXXXX, mode 0700, holding the block ("state"), the
// block's temporary while a chain writes it, and "owner", which says whose
// folder it is: the first program's PID, that process's start time (from
// /proc/PID/stat, so that a PID used again is not taken for the run) and a
// secret random token, as "PID START TOKEN\n", readable by this user only.
//
// The token is what proves a folder is the run's: the first program hands
// it on (SLATE_STATE_TEMP) and only a process that could read the owner
// file can name it, unlike a folder's device and inode, which any user can
// find with stat. A folder is removed only with everything in it a block (a
// file slate made): anything else stays, and the folder with it.
#pragma once

#include <string>
#include <string_view>

namespace slate {

// Makes a private folder in base (the temporary folder) with its owner
// file and returns the path of the block file in it, which does not exist
// yet. Throws PlatformError when the folder cannot be made.
std::string makePrivateBlockPath(const std::string& base);

// Whether path is the block file of a folder shaped as makePrivateBlockPath
// makes one: FOLDER/state, FOLDER named slate-XXXXXX, this user's, mode 0700,
// not a link. Shape only: anyone may make such a folder.
bool isPrivateBlockPath(const std::string& path);

// The token of the private folder of the block file at path, as its owner
// file holds it; "" when path is not a private block path or the folder has
// no good owner file.
std::string privateFolderIdentity(const std::string& path);

// The owner file of the private folder of the block file at path (a signal
// removes it with the block).
std::string privateFolderOwnerFile(const std::string& blockPath);

// Removes the private folder of the block file at path when its owner file
// holds identity and all else in it is a block; otherwise removes nothing.
// Returns whether the folder is gone.
bool removePrivateFolder(const std::string& path, std::string_view identity);

// Removes this user's private folders in base that runs no longer alive
// left (a run ended by SIGKILL, or a machine that stopped): only folders as
// removePrivateFolder would remove them, never through a link, never one
// whose owner is alive or cannot be told. Bounded: it reads at most the
// first 4096 names in base and looks into at most 16 folders named like a
// private one, each a few system calls.
void removeFoldersOfEndedRuns(const std::string& base);

}  // namespace slate

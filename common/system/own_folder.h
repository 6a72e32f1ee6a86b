// SPDX-License-Identifier: GPL-3.0-or-later
// The folder of the running executable, from the kernel: never a path the
// environment or the command line could name. The sibling programs a chain
// starts and the modules a program opens are found there, and only taken
// when nobody but their owner (this user or root) could have put them
// there: neither the file nor the folder may be another user's or writable
// by its group or every user.
#pragma once

#include <string>
#include <string_view>

namespace slate {

// Throws PlatformError when the kernel cannot say.
std::string ownFolder();

// The path of the file name in ownFolder() (which may not be there: its
// user says so); throws PlatformError "FAILURE: refusing PATH: FAULT" when
// the file or the folder could have been written by someone else
// ("cannot print: refusing /opt/slate/slate-printing.so: any user may write
// in its folder /opt/slate").
std::string ownFolderFile(std::string_view name, std::string_view failure);

}  // namespace slate

// The folder of the running executable, from the kernel: never a path the
// environment or the command line could name. The sibling programs a chain
// starts and the modules a program opens are found there.
#pragma once

#include <string>

namespace slate {

// Throws PlatformError when the kernel cannot say.
std::string ownFolder();

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// Opening files that a setting names for appending output (the trace, the
// raw printer file). Whatever the name turns out to be, opening returns at
// once: a pipe that nobody reads is an error, not a wait for ever.
#pragma once

#include <string>

namespace slate {

// Opens path for appending, creating a regular file (mode 0666 less the
// umask) when it is missing. Returns the descriptor, close-on-exec and in
// blocking mode, or -1 with the reason in problem ("No such file or
// directory", "a pipe that nobody reads").
int openForAppending(const std::string& path, std::string& problem);

// Why a write failed with error, in the words a user needs: a pipe whose
// reader has gone (a `head` that has read enough) is said as such.
std::string writeProblem(int error);

}  // namespace slate

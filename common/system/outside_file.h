// SPDX-License-Identifier: GPL-3.0-or-later
// Opening files that a setting names for appending output (the trace, the
// raw printer file). Whatever the name turns out to be, opening returns at
// once: a pipe that nobody reads is an error, not a wait for ever.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace slate {

// Opens path for appending, creating a regular file (mode 0666 less the
// umask) when it is missing. Returns the descriptor, close-on-exec and in
// blocking mode, or -1 with the reason in problem ("No such file or
// directory", "a pipe that nobody reads").
int openForAppending(const std::string& path, std::string& problem);

// Why a write failed with error, in the words a user needs: a pipe whose
// reader has gone (a `head` that has read enough) is said as such.
std::string writeProblem(int error);

// Writes bytes to fd, again after a short write, counting in written what
// went; 0 or the errno of the write that failed.
int writeWhole(int fd, std::string_view bytes, off_t& written);

// Whether appendOwnBytes also syncs what it wrote to the disk.
enum class AppendSync { none, data };

// Appends bytes whole to fd, a file that ends at offset before and that the
// caller holds under an exclusive lock of the whole file. Returns 0, or the
// errno of the write (or sync) that failed: then the file is cut back to
// before if it still ends with exactly the bytes written here, and partLeft
// says it was not (a program that appends without the lock wrote after them,
// or the cut failed), so that another program's output is never cut off.
int appendOwnBytes(int fd, off_t before, std::string_view bytes, AppendSync sync, bool& partLeft);

}  // namespace slate

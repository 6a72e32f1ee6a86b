// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the files a whole class shares in the score folder (the score
// file, the history), from several accounts or machines. Anyone in a
// classroom's shared folder could plant a symbolic link where such a file
// belongs, pointing at somebody else's document, or a FIFO that would hang
// the program: neither is followed or waited for, and only a regular file
// is taken. A file the programs make in a group-writable folder is the
// folder group's to read and write, whatever the maker's umask, so the next
// pupil's account can add to it.
#pragma once

#include <string>

namespace slate {

enum class ClassFileAccess {
  Update,    // read and written anywhere; made when it is not there
  Append,    // read anywhere, written at its end only; made when it is not there
  ReadOnly,  // never made or written
};

// The descriptor, close-on-exec and blocking, or -1 with the reason in
// reason ("Permission denied", "not a regular file", "a symbolic link,
// which is not followed"). A ReadOnly open of a file that is not there gives
// -1 with reason empty.
int openClassFile(const std::string& path, ClassFileAccess access, std::string& reason);

// Up to count bytes from offset into bytes, fewer at the end of the file; 0
// or the errno of the failure.
int readClassFileAt(int fd, long offset, long count, std::string& bytes);

// Where the first byte at or after offset that is not in a hole is: a range
// of the file never written, which reads as zero bytes and takes no disk (a
// file made sparse is gigabytes long for nothing). offset itself when the
// file system cannot tell; -1 when only a hole follows, up to the end.
long classFileDataFrom(int fd, long offset);

}  // namespace slate

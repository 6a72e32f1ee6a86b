/*
 * Keeps one record in memory and moves it to and from a regular file by record number. field and
 * setField work on the buffer alone, so a change reaches the file only through write, and read
 * replaces whatever the buffer held. Failures are thrown as PlatformError with the path. After
 * close, read, write and length_bytes throw, while the fields stay usable.
 */
#include "common/platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/platform/errors.h"

namespace slate {

namespace {

std::string reason(int error) {
  return std::strerror(error);
}

}  // namespace

RecordFile::RecordFile(std::string path, int recordLength)
    : path_(std::move(path)), recordLength_(recordLength) {
  // Checked before the open, so a bad length does not create a file.
  if (recordLength_ < 1) {
    throw PlatformError("cannot open record file " + path_ + ": record length " +
                        std::to_string(recordLength_) + " is not positive");
  }
  buffer_.assign(static_cast<std::size_t>(recordLength_), ' ');
  // O_CREAT without O_TRUNC: an existing file is kept, a missing one is made.
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw PlatformError("cannot open record file " + path_ + ": " + reason(errno));
  // A pipe or a device named "Scores.DAT" would block a read or take records
  // nobody can read back.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw PlatformError("cannot open record file " + path_ + ": not a regular file");
  }
  // Once this succeeds the stream owns the descriptor. Until then each failure closes it by hand,
  // because the destructor does not run for an object whose constructor threw.
  file_ = ::fdopen(fd, "r+b");
  if (!file_) {
    // Saved first, since closing may change errno.
    const int error = errno;
    ::close(fd);
    throw PlatformError("cannot open record file " + path_ + ": " + reason(error));
  }
}

RecordFile::~RecordFile() {
  if (file_) std::fclose(file_);
}

std::string RecordFile::field(int offset, int length) const {
  // A field may end exactly at the record's end: in records of 32 bytes, offset 30 takes length 2
  // but not 3.
  if (offset < 0 || length < 0 || offset + length > recordLength_) {
    throw PlatformError("record field at " + std::to_string(offset) + " of " +
                        std::to_string(length) + " bytes is outside the records of " + path_);
  }
  return buffer_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

void RecordFile::setField(int offset, int length, std::string_view text) {
  if (offset < 0 || length < 0 || offset + length > recordLength_) {
    throw PlatformError("record field at " + std::to_string(offset) + " of " +
                        std::to_string(length) + " bytes is outside the records of " + path_);
  }
  // Cut, then padded to the exact width, so the replacement is as long as what it replaces and the
  // fields behind it stay in place.
  std::string value(text.substr(0, static_cast<std::size_t>(length)));
  value.resize(static_cast<std::size_t>(length), ' ');
  buffer_.replace(static_cast<std::size_t>(offset), value.size(), value);
}

void RecordFile::read(long n) {
  const std::string what = "cannot read record " + std::to_string(n) + " of " + path_;
  if (!file_) throw PlatformError(what + ": the file is closed");
  if (n < 1) throw PlatformError(what + ": records are counted from 1");
  // Record 1 starts at byte 0, so with 32-byte records record 3 starts at 64. The seek is also
  // what C asks for between writing and reading on one stream.
  if (std::fseek(file_, (n - 1) * recordLength_, SEEK_SET) != 0) {
    throw PlatformError(what + ": " + reason(errno));
  }
  buffer_.assign(static_cast<std::size_t>(recordLength_), ' ');
  const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (std::ferror(file_)) {
    const int error = errno;
    std::clearerr(file_);
    throw PlatformError(what + ": " + reason(error));
  }
  // A short read leaves blanks after what the file held.
  endOfFile_ = got < buffer_.size();
  std::clearerr(file_);
}

void RecordFile::write(long n) {
  const std::string what = "cannot write record " + std::to_string(n) + " of " + path_;
  if (!file_) throw PlatformError(what + ": the file is closed");
  if (n < 1) throw PlatformError(what + ": records are counted from 1");
  // Seeking past the end is allowed. Writing record 3 of an empty file leaves records 1 and 2 as
  // zero bytes, not blanks, and reading them is then not end of file.
  if (std::fseek(file_, (n - 1) * recordLength_, SEEK_SET) != 0) {
    throw PlatformError(what + ": " + reason(errno));
  }
  // Exactly one record, whatever was done to the buffer, so a neighbouring
  // record is never overwritten. Flushed at once so the length and another
  // opening see it.
  std::string record = buffer_.substr(0, static_cast<std::size_t>(recordLength_));
  record.resize(static_cast<std::size_t>(recordLength_), ' ');
  if (std::fwrite(record.data(), 1, record.size(), file_) != record.size() ||
      std::fflush(file_) != 0) {
    const int error = errno;
    std::clearerr(file_);
    throw PlatformError(what + ": " + reason(error));
  }
}

long RecordFile::length_bytes() const {
  if (!file_) throw PlatformError("cannot find the length of " + path_ + ": the file is closed");
  struct stat status {};
  if (::fstat(::fileno(file_), &status) != 0) {
    throw PlatformError("cannot find the length of " + path_ + ": " + reason(errno));
  }
  return static_cast<long>(status.st_size);
}

void RecordFile::close() {
  if (!file_) return;
  std::FILE* file = file_;
  // Forgotten before fclose, because the stream is gone even when fclose fails and the destructor
  // must not close it again.
  file_ = nullptr;
  if (std::fclose(file) != 0) {
    throw PlatformError("cannot close record file " + path_ + ": " + reason(errno));
  }
}

}  // namespace slate

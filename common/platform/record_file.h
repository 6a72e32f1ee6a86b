// Fixed-length record files: open with a record length, fields mapped onto
// the record buffer, read or write record n (from 1).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace slate {

class RecordFile {
 public:
  // Opens for reading and writing, creating the file if it is missing.
  // Throws PlatformError naming the file on failure.
  RecordFile(std::string path, int recordLength);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int recordLength() const { return recordLength_; }
  // The record buffer; fields are stretches of it.
  std::string& buffer() { return buffer_; }
  std::string field(int offset, int length) const;
  // Left-justified, padded with blanks or cut to length.
  void setField(int offset, int length, std::string_view text);

  // Reads record n into the buffer; past the end the buffer is blank-filled
  // and endOfFile() is true.
  void read(long n);
  void write(long n);
  long length_bytes() const;
  bool endOfFile() const { return endOfFile_; }
  void close();

 private:
  std::string path_;
  int recordLength_;
  std::string buffer_;
  std::FILE* file_ = nullptr;
  bool endOfFile_ = false;
};

}  // namespace slate

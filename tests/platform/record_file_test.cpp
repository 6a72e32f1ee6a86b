/*
 * Checks a file of fixed-length records that are read and written through one buffer. Fields are
 * set in or taken from the buffer, and read and write move it from or to record n, which starts at
 * byte (n - 1) * length. Each test works in its own scratch folder and, where the stored bytes
 * matter, reads them back with a separate stream.
 */
#include "common/platform/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/platform/errors.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

constexpr int kRecord_bytes = 10;

class RecordFileTest : public testing::Test {
 protected:
  // Reads the file without going through RecordFile, so a write must have reached it by then, even
  // while the record file is still open.
  std::string contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Must stay declared before path_, which is built from it.
  test::ScratchFolder folder_;
  std::string path_ = folder_.file("Scores.DAT");
};

TEST_F(RecordFileTest, AMissingFileIsCreatedEmptyAndReadsAsEndOfFile) {
  RecordFile file(path_, kRecord_bytes);
  EXPECT_TRUE(std::filesystem::exists(path_));
  EXPECT_EQ(file.length_bytes(), 0);
  // The end is reported by a read, not by opening, even when the file is empty.
  EXPECT_FALSE(file.endOfFile());
  // Fills all 10 places, so the blanks checked below can only come from the read.
  file.buffer() = "leftover!!";
  file.read(1);
  EXPECT_TRUE(file.endOfFile());
  EXPECT_EQ(file.buffer(), std::string(kRecord_bytes, ' '));
}

TEST_F(RecordFileTest, RecordsAreWrittenAndReadBackByNumber) {
  {
    RecordFile file(path_, kRecord_bytes);
    file.setField(0, 4, "ann");
    file.setField(4, 6, "000102");
    file.write(1);
    // write leaves the buffer as it was, so only the name changes here and record 2 also gets
    // 000102.
    file.setField(0, 4, "bob");
    file.write(2);
    EXPECT_EQ(file.length_bytes(), 2 * kRecord_bytes);
    // Rewriting in place leaves the other record and the length alone.
    file.setField(0, 4, "ann");
    file.setField(4, 6, "999999");
    file.write(1);
    EXPECT_EQ(file.length_bytes(), 2 * kRecord_bytes);
    file.close();
  }
  EXPECT_EQ(contents(), "ann 999999bob 000102");

  RecordFile file(path_, kRecord_bytes);  // an existing file is kept
  file.read(2);
  EXPECT_FALSE(file.endOfFile());
  EXPECT_EQ(file.field(0, 4), "bob ");
  EXPECT_EQ(file.field(4, 6), "000102");
  file.read(1);
  EXPECT_EQ(file.field(0, 4), "ann ");
  // Two records take 20 bytes, and record 3 would start right there.
  file.read(3);
  EXPECT_TRUE(file.endOfFile());
}

TEST_F(RecordFileTest, WritingPastTheEndExtendsTheFile) {
  RecordFile file(path_, kRecord_bytes);
  file.setField(0, kRecord_bytes, "third");
  file.write(3);
  EXPECT_EQ(file.length_bytes(), 3 * kRecord_bytes);
  // Record 3 ends exactly where the file does, which does not yet count as end of file.
  file.read(3);
  EXPECT_FALSE(file.endOfFile());
  EXPECT_EQ(file.buffer(), "third     ");
}

// Whatever length the program leaves the buffer at, a write is one record:
// a long buffer must not spill into the next record, a short one is padded.
TEST_F(RecordFileTest, AWriteIsExactlyOneRecordWhateverTheBufferHolds) {
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // RecordFile opens it.
  std::ofstream(path_, std::ios::binary) << "first.....second....";
  RecordFile file(path_, kRecord_bytes);
  file.buffer() = "0123456789SPILL";
  file.write(1);
  file.buffer() = "abc";
  file.write(3);
  EXPECT_EQ(contents(), "0123456789second....abc       ");
}

TEST_F(RecordFileTest, AShortLastRecordIsBlankFilledAndEndsTheFile) {
  std::ofstream(path_, std::ios::binary) << "0123456789abc";
  RecordFile file(path_, kRecord_bytes);
  // Only 3 of record 2's 10 bytes exist. They are still delivered, followed by 7 blanks, although
  // the end is reported.
  file.read(2);
  EXPECT_TRUE(file.endOfFile());
  EXPECT_EQ(file.buffer(), "abc       ");
}

TEST_F(RecordFileTest, FieldsArePaddedOrCutToTheirLength) {
  RecordFile file(path_, kRecord_bytes);
  file.buffer() = "##########";
  file.setField(2, 3, "a");
  EXPECT_EQ(file.buffer(), "##a  #####");
  file.setField(2, 3, "abcdef");
  EXPECT_EQ(file.buffer(), "##abc#####");
  file.setField(0, 2, "");
  EXPECT_EQ(file.buffer(), "  abc#####");
  EXPECT_EQ(file.field(1, 3), " ab");
  // A field is an offset from 0 and a length, and must lie inside the record: 8 + 3 = 11 goes past
  // 10.
  EXPECT_THROW(file.field(8, 3), PlatformError);
  EXPECT_THROW(file.setField(-1, 2, "x"), PlatformError);
  EXPECT_EQ(file.buffer().size(), static_cast<std::size_t>(kRecord_bytes));
}

TEST_F(RecordFileTest, FailuresNameTheFileAndTheOperation) {
  // Compares the whole message, and counts an operation that ends without an exception as a
  // failure too.
  const auto expectError = [](const auto& operation, const std::string& message) {
    try {
      operation();
      ADD_FAILURE() << "no error, expected: " << message;
    } catch (const PlatformError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  };
  const std::string missing = folder_.file("no-folder/Scores.DAT");
  expectError([&] { RecordFile file(missing, kRecord_bytes); },
              "cannot open record file " + missing + ": No such file or directory");
  // A pipe would block the first read for ever; a folder cannot be opened.
  const std::string pipe = folder_.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  expectError([&] { RecordFile file(pipe, kRecord_bytes); },
              "cannot open record file " + pipe + ": not a regular file");

  RecordFile file(path_, kRecord_bytes);
  expectError([&] { file.read(0); },
              "cannot read record 0 of " + path_ + ": records are counted from 1");
  file.close();
  file.close();  // a second close is harmless
  expectError([&] { file.read(1); }, "cannot read record 1 of " + path_ + ": the file is closed");
  expectError([&] { file.write(1); }, "cannot write record 1 of " + path_ + ": the file is closed");
}

}  // namespace
}  // namespace slate

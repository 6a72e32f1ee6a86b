#include "common/printing/file_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/platform/errors.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

// Reads in binary so that CR, LF and control bytes come back as written. A file that cannot be
// opened gives an empty string.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FileBackendTest, AppendsTheRawBytesAcrossJobsAndRuns) {
  test::ScratchFolder folder;
  const std::string path = folder.file("printer.out");
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the back-end opens it.
  std::ofstream(path, std::ios::binary) << "earlier";
  {
    FilePrinterBackend first(path);
    first.write(
        "\x0e"
        "A\r\n");
    first.endJob();
    // Flushed at the end of a job: the bytes are there while the program runs.
    EXPECT_EQ(contents(path),
              "earlier\x0e"
              "A\r\n");
    first.write("\x0c\r\n");
    first.endJob();
  }
  {
    FilePrinterBackend second(path);  // a later program
    second.write("B");
    second.endJob();
  }
  EXPECT_EQ(contents(path),
            "earlier\x0e"
            "A\r\n\x0c\r\nB");
}

TEST(FileBackendTest, OpensNothingBeforeTheFirstWrite) {
  test::ScratchFolder folder;
  const std::string path = folder.file("never.out");
  {
    FilePrinterBackend backend(path);
    backend.endJob();
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(FileBackendTest, ReportsAPathItCannotOpen) {
  test::ScratchFolder folder;
  const std::string path = folder.file("missing-folder/printer.out");
  FilePrinterBackend backend(path);
  try {
    backend.write("x");
    FAIL() << "no error for " << path;
  } catch (const PlatformError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot open printer file " + path + ": No such file or directory");
  }
}

TEST(FileBackendTest, ReportsAFullDevice) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FilePrinterBackend backend("/dev/full");
  // The error may come from the write or only from the flush in endJob, so both calls are inside.
  EXPECT_THROW(
      {
        backend.write(std::string(1 << 16, 'x'));
        backend.endJob();
      },
      PlatformError);
}

}  // namespace
}  // namespace slate

#include "common/printing_core/file_backend.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/platform/errors.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FileBackendTest, AppendsTheRawBytesAcrossJobsAndRuns) {
  test::ScratchFolder folder;
  const std::string path = folder.file("printer.out");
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
  EXPECT_THROW(
      {
        backend.write(std::string(1 << 16, 'x'));
        backend.endJob();
      },
      PlatformError);
}

// A disk that fills during a job: the file size limit makes the write fail
// part-way, as a full disk does. The file must hold only whole jobs after.
TEST(FileBackendTest, AJobThatCannotBeWrittenWholeLeavesTheFileAsItWas) {
  test::ScratchFolder folder;
  const std::string path = folder.file("printer.out");
  const std::string earlier = "earlier job\r\n\x0c";
  std::ofstream(path, std::ios::binary) << earlier;

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = earlier.size() + 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  FilePrinterBackend backend(path);
  bool failed = false;
  try {
    for (int line = 0; line < 20; ++line) backend.write("a line of a long sheet\r\n");
    backend.endJob();
  } catch (const PlatformError& error) {
    failed = true;
    EXPECT_EQ(std::string(error.what()), "cannot write printer file " + path + ": File too large");
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(failed);
  EXPECT_EQ(contents(path), earlier);

  // The next job follows the last whole one.
  backend.write("next\x0c");
  backend.endJob();
  EXPECT_EQ(contents(path), earlier + "next\x0c");
}

TEST(FileBackendTest, APipeThatNobodyReadsIsAnErrorNotAWait) {
  test::ScratchFolder folder;
  const std::string path = folder.file("pipe");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  FilePrinterBackend backend(path);
  try {
    backend.write("x");
    backend.endJob();
    FAIL() << "no error for " << path;
  } catch (const PlatformError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot open printer file " + path + ": a pipe that nobody reads");
  }
}

}  // namespace
}  // namespace slate

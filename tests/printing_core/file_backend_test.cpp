// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing_core/file_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A second program printing to the file while a first one's job fails. The
// file size limit stops the first's write part-way, as a full disk would;
// the second is let go at that very moment, from the signal the limit
// raises, and the first goes on to handle its failure only once the second
// has printed or is waiting for the file. The second's job must stay whole.
namespace interleaved {
int goFd = -1;
int replyFd = -1;
char firstWord = 0;

// In the first's failing write: lets the second go and waits for its first
// word, 'd' (printed) or 'w' (waiting for the file).
void secondPrintsNow(int) {
  [[maybe_unused]] const ssize_t sent = ::write(goFd, "g", 1);
  [[maybe_unused]] const ssize_t got = ::read(replyFd, &firstWord, 1);
}

// The second program, forked before the limit is set: waits for the word to
// go, prints its job through the back-end or appends it as a program that
// takes no lock, tells what it was told ('w' and the text), then 'd'.
[[noreturn]] void runSecond(const std::string& path, const std::string& job, bool useBackend,
                            int go, int reply) {
  char word = 0;
  if (::read(go, &word, 1) != 1) _exit(2);
  try {
    if (useBackend) {
      FilePrinterBackend backend(path, [reply](const std::string& text) {
        const std::string said = "w" + text + "\n";
        [[maybe_unused]] const ssize_t sent = ::write(reply, said.data(), said.size());
      });
      backend.write(job);
      backend.endJob();
    } else {
      const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
      if (fd < 0 || ::write(fd, job.data(), job.size()) != static_cast<ssize_t>(job.size())) {
        _exit(3);
      }
    }
  } catch (...) {
    _exit(4);
  }
  _exit(::write(reply, "d", 1) == 1 ? 0 : 5);
}
}  // namespace interleaved

TEST(FileBackendTest, AFailedJobTakesBackOnlyItsOwnBytesWhileAnotherProgramPrints) {
  struct Case {
    const char* name;
    bool secondUsesTheBackend;
    // What the second tells: it waits for the first's job to end.
    const char* secondSays;
    bool firstsPartLeft;
  };
  const Case cases[] = {
      // The lock holds the second back: the first's part is taken back alone.
      {"another slate program", true,
       "wWaiting for the printer file PATH: another program is printing to it\nd", false},
      // Its bytes follow the first's part: nothing is cut, and the first says so.
      {"a program that takes no lock", false, "d", true},
  };
  const std::string earlier = "earlier job\r\n\x0c";
  const std::string line = "a line of a long sheet\r\n";
  std::string firstJob;
  for (int i = 0; i < 20; ++i) firstJob += line;
  const std::size_t firstsPart = 100;  // what the limit lets the first write
  const std::string secondJob = "the second program's whole job\r\n\x0c";
  for (const Case& c : cases) {
    test::ScratchFolder folder;
    const std::string path = folder.file("printer.out");
    std::ofstream(path, std::ios::binary) << earlier;
    int go[2];
    int reply[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(reply), 0);
    const pid_t second = fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
      close(go[1]);
      close(reply[0]);
      interleaved::runSecond(path, secondJob, c.secondUsesTheBackend, go[0], reply[1]);
    }
    close(go[0]);
    close(reply[1]);
    interleaved::goFd = go[1];
    interleaved::replyFd = reply[0];
    interleaved::firstWord = 0;

    struct sigaction onLimit {};
    onLimit.sa_handler = interleaved::secondPrintsNow;
    struct sigaction savedAction {};
    ASSERT_EQ(sigaction(SIGXFSZ, &onLimit, &savedAction), 0);
    rlimit savedLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
    rlimit small = savedLimit;
    small.rlim_cur = earlier.size() + firstsPart;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    {
      FilePrinterBackend first(path);
      first.write(firstJob);
      try {
        first.endJob();
      } catch (const PlatformError& failure) {
        error = failure.what();
      }
    }
    setrlimit(RLIMIT_FSIZE, &savedLimit);
    sigaction(SIGXFSZ, &savedAction, nullptr);

    std::string said(1, interleaved::firstWord);
    char buffer[256];
    for (ssize_t got; (got = read(reply[0], buffer, sizeof buffer)) > 0;) {
      said.append(buffer, static_cast<std::size_t>(got));
    }
    close(reply[0]);
    close(go[1]);
    int status = 0;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_EQ(status, 0) << c.name;

    std::string says = c.secondSays;
    if (const std::size_t at = says.find("PATH"); at != std::string::npos) {
      says.replace(at, 4, path);
    }
    EXPECT_EQ(said, says) << c.name;
    if (c.firstsPartLeft) {
      EXPECT_EQ(contents(path), earlier + firstJob.substr(0, firstsPart) + secondJob) << c.name;
      EXPECT_EQ(error, "cannot write printer file " + path +
                           ": File too large; a part of the job is left at its end");
    } else {
      EXPECT_EQ(contents(path), earlier + secondJob) << c.name;
      EXPECT_EQ(error, "cannot write printer file " + path + ": File too large");
    }
  }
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

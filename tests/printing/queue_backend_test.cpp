// Submits jobs to a print queue of a scheduler this test starts for itself:
// private configuration, a socket in a scratch folder, and a queue that takes
// jobs but does not print them, so each job waits in the spool to be checked.
#include "common/printing/queue_backend.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/platform/errors.h"
#include "common/platform/printer.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScheduler = "/usr/sbin/cupsd";
constexpr const char* kQueue = "slatetest";

int runQuietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

class QueueBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kScheduler)) GTEST_SKIP() << "no print scheduler installed";
    if (::geteuid() != 0) GTEST_SKIP() << "the scheduler needs root";
    root_ = scratch_.path();
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"spool", "tmp", "cache", "state", "ppd"})
      fs::create_directory(root_ / sub);
    socket_ = (root_ / "cups.sock").string();
    std::ofstream(root_ / "cupsd.conf")
        << "Listen " << socket_ << "\nLogLevel warn\n"
        << "<Location />\nOrder allow,deny\nAllow all\n</Location>\n";
    std::ofstream(root_ / "cups-files.conf")
        << "ServerRoot " << root_.string() << "\nRequestRoot " << (root_ / "spool").string()
        << "\nTempDir " << (root_ / "tmp").string() << "\nCacheDir " << (root_ / "cache").string()
        << "\nStateDir " << (root_ / "state").string() << "\nErrorLog "
        << (root_ / "error_log").string() << "\nAccessLog " << (root_ / "access_log").string()
        << "\nPageLog " << (root_ / "page_log").string() << "\n";
    startScheduler();
    ::setenv("CUPS_SERVER", socket_.c_str(), 1);
    cupsSetServer(socket_.c_str());
    const std::string server = " -h '" + socket_ + "' ";
    ASSERT_EQ(runQuietly("lpadmin" + server + "-p " + kQueue + " -v socket://127.0.0.1:9 -E"), 0)
        << "lpadmin failed; see " << (root_ / "error_log");
    ASSERT_EQ(runQuietly("cupsdisable" + server + kQueue), 0);
  }

  void TearDown() override {
    if (scheduler_ > 0) {
      ::kill(scheduler_, SIGTERM);
      ::waitpid(scheduler_, nullptr, 0);
    }
    cupsSetServer(nullptr);
    ::unsetenv("CUPS_SERVER");
  }

  // The listening socket is made here and handed over on start (socket
  // activation), so clients can connect at once without waiting for it.
  void startScheduler() {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket_.size(), sizeof address.sun_path);
    socket_.copy(address.sun_path, socket_.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    ::chmod(socket_.c_str(), 0777);
    const std::string conf = (root_ / "cupsd.conf").string();
    const std::string files = (root_ / "cups-files.conf").string();
    scheduler_ = ::fork();
    ASSERT_GE(scheduler_, 0);
    if (scheduler_ == 0) {
      if (listener != 3) {
        ::dup2(listener, 3);
        ::close(listener);
      }
      ::setenv("LISTEN_FDS", "1", 1);
      ::setenv("LISTEN_PID", std::to_string(::getpid()).c_str(), 1);
      ::execl(kScheduler, "cupsd", "-f", "-l", "-c", conf.c_str(), "-s", files.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(listener);
  }

  test::ScratchFolder scratch_;
  fs::path root_;
  std::string socket_;
  pid_t scheduler_ = -1;
};

TEST_F(QueueBackendTest, AJobIsSubmittedAsOnePdfWithItsTitle) {
  {
    Printer printer([] { return makePrinterBackend(std::string("queue:") + kQueue); });
    printer.printLine(
        "\x0e"
        "ADDITION FACTS WORKSHEET");
    printer.printLine("\x0c");
    printer.printLine("ADDITION FACTS ANSWERS");
    printer.printLine("\x0c");
    printer.endJob();
  }
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, CUPS_WHICHJOBS_ACTIVE);
  ASSERT_EQ(count, 1) << cupsLastErrorString();
  EXPECT_STREQ(jobs[0].title, "slate worksheet");
  EXPECT_STREQ(jobs[0].format, CUPS_FORMAT_PDF);
  char spoolName[32];
  std::snprintf(spoolName, sizeof spoolName, "d%05d-001", jobs[0].id);
  cupsFreeJobs(count, jobs);

  const fs::path document = root_ / "spool" / spoolName;
  std::unique_ptr<FILE, int (*)(FILE*)> info(
      ::popen(("pdfinfo '" + document.string() + "' 2>&1").c_str(), "r"), ::pclose);
  std::string text;
  char chunk[512];
  while (info && std::fgets(chunk, sizeof chunk, info.get())) text += chunk;
  const auto pages = text.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << text;
  EXPECT_EQ(std::stoi(text.substr(pages + 6)), 2) << text;
}

TEST_F(QueueBackendTest, AQueueThatIsNotThereIsReported) {
  auto backend = makePrinterBackend("queue:nosuchqueue");
  backend->write("x\r\n");
  try {
    backend->endJob();
    FAIL() << "no error";
  } catch (const PlatformError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("cannot print to queue nosuchqueue: ", 0), 0u)
        << error.what();
  }
}

}  // namespace
}  // namespace slate

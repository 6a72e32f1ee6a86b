// SPDX-License-Identifier: GPL-3.0-or-later
// slate-scores --pdf --open, as the "Slate class report" menu entry runs it:
// the PDF handed to the desktop's viewer, which the report never waits for,
// and every failure shown on the desktop, since a menu entry has no
// terminal. The desktop here is a stand-in notify-send that writes down
// what it was asked to show, or a private X server for slate's own window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scores/report_run.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using test::readTextFile;

const fs::path kClasses = SLATE_TEST_DATA_DIR "/classes";

class OpenTest : public testing::Test {
 protected:
  // What the report leaves behind when it ends (the process that waits for
  // the viewer) is handed to this process, which can then wait for it.
  void SetUp() override {
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    fs::create_directory(bin_);
    fs::copy(kClasses, classes_);
  }
  void TearDown() override {
    if (viewerHold_ >= 0) close(viewerHold_);
    EXPECT_TRUE(leftBehindEnded(20)) << "a process the report left is still running";
    prctl(PR_SET_CHILD_SUBREAPER, 0);
  }

  void fake(const std::string& name, const std::string& script) {
    std::ofstream(bin_ / name) << "#!/bin/sh\n" << script << "\n";
    fs::permissions(bin_ / name, fs::perms::owner_all);
  }
  // A notify-send that writes down its arguments, one a line.
  void fakeNotifications() { fake("notify-send", "printf '%s\\n' \"$@\" > '" + shown() + "'"); }
  std::string shown() const { return folder_.file("shown"); }

  // A viewer that notes the file it was given, then stays open until this
  // test lets it go (a line on a pipe that only this test writes).
  void fakeViewerThatStaysOpen() {
    const std::string hold = folder_.file("hold");
    ASSERT_EQ(mkfifo(hold.c_str(), 0600), 0);
    viewerHold_ = open(hold.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(viewerHold_, 0);
    fake("xdg-open",
         "printf '%s\\n' \"$1\" > '" + folder_.file("opened") + "'\nread line < '" + hold + "'");
  }
  // The line waits in the pipe, held open here, for a viewer not yet
  // reading it.
  void letTheViewerClose() { ASSERT_EQ(write(viewerHold_, "\n", 1), 1); }

  // The report started as the menu entry starts it, with nothing on the
  // PATH but the stand-ins: no xdg-open unless one is faked here. Its
  // standard output is a pipe that is read to its end.
  test::ReportRun runOpen(std::vector<std::string> args) {
    args.insert(args.begin(), fs::canonical(SLATE_BIN_DIR "/slate-scores").string());
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const std::string err = folder_.file("err");
    const pid_t pid = test::startProcess(args, environment_, folder_.path().string(), out[1], err);
    close(out[1]);
    test::ReportRun run;
    run.out = readToEnd(out[0]);
    close(out[0]);
    run.exitStatus = test::waitForExit(pid, 20).value_or(-1);
    if (run.exitStatus == -1) test::stopProcess(pid);
    run.err = readTextFile(err);
    fs::remove(err);
    return run;
  }

  // True when every process handed to this one has ended, within limit_s.
  static bool leftBehindEnded(double limit_s) {
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
      std::ifstream children(task.path() / "children");
      for (pid_t pid; children >> pid;) {
        if (!test::waitForExit(pid, limit_s)) {
          test::stopProcess(pid);
          return false;
        }
      }
    }
    return true;
  }

  test::ScratchFolder folder_;
  fs::path bin_ = folder_.path() / "bin";
  fs::path classes_ = folder_.path() / "classes";
  fs::path documents_ = folder_.path() / "documents";
  fs::path pdf_ = documents_ / "slate" / "slate-scores-2026-12-20-000000.pdf";
  test::Environment environment_{{"PATH", bin_.string()},
                                 {"HOME", folder_.path().string()},
                                 {"SLATE_DATE", "20 Dec 2026"},
                                 {"XDG_DOCUMENTS_DIR", documents_.string()},
                                 // The sanitizer build's leak checker, quiet
                                 // about the font caches it is told to pass.
                                 {"LSAN_OPTIONS", "print_suppressions=0"}};
  int viewerHold_ = -1;

 private:
  // Up to 20 seconds: a report that stays with its viewer never gets there.
  static std::string readToEnd(int fd) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd ready{fd, POLLIN, 0};
      if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1) {
        return text + "[still open]";
      }
      char buffer[4096];
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got <= 0) return text;
      text.append(buffer, static_cast<std::size_t>(got));
    }
  }
};

// The report is done once the viewer has the file: it neither waits for
// the viewer to close nor holds the pipe of whoever reads its output.
TEST_F(OpenTest, TheViewerGetsThePdfAndTheReportEndsWithoutWaitingForIt) {
  fakeNotifications();
  fakeViewerThatStaysOpen();
  const auto run = runOpen({"--pdf", "--open", classes_.string()});
  EXPECT_EQ(run.out, "Saved the report as " + pdf_.string() + "\n");
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.err, "");
  letTheViewerClose();
  ASSERT_TRUE(leftBehindEnded(20));
  EXPECT_EQ(readTextFile(folder_.path() / "opened"), pdf_.string() + "\n");
  EXPECT_TRUE(fs::exists(pdf_));
  EXPECT_FALSE(fs::exists(shown())) << readTextFile(shown());
}

// The menu entry asks for the HTML page, which goes to the browser the same
// way: saved in the documents folder, handed over, not waited for.
TEST_F(OpenTest, TheMenuEntryOpensTheHtmlReportInTheBrowser) {
  std::ifstream entry(fs::path(SLATE_BIN_DIR) / ".." / "desktop" / "slate-scores.desktop");
  std::string exec;
  for (std::string line; std::getline(entry, line);) {
    if (line.starts_with("Exec=")) exec = line;
  }
  EXPECT_TRUE(exec.ends_with(" slate-scores --html --open")) << exec;
  fakeNotifications();
  fakeViewerThatStaysOpen();
  const fs::path html = documents_ / "slate" / "slate-scores-2026-12-20-000000.html";
  const auto run = runOpen({"--html", "--open", classes_.string()});
  EXPECT_EQ(run.out, "Saved the report as " + html.string() + "\n");
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  letTheViewerClose();
  ASSERT_TRUE(leftBehindEnded(20));
  EXPECT_EQ(readTextFile(folder_.path() / "opened"), html.string() + "\n");
  EXPECT_TRUE(readTextFile(html).starts_with("<!DOCTYPE html>"));
}

// Whatever goes wrong, before the viewer or in it, the desktop says so: the
// report's own failures at once, the viewer's from the process beside it.
TEST_F(OpenTest, EveryFailureIsShownOnTheDesktop) {
  fakeNotifications();
  const std::string named = folder_.file("Class & co <4>.pdf");
  struct Case {
    std::string what;
    std::string viewer;  // the fake xdg-open's script, or "" for none
    std::vector<std::string> args;
    int status;
    std::string says;
  } const cases[] = {
      {"no xdg-open",
       "",
       {"--pdf", named, "--open", classes_.string()},
       1,
       "the report is saved as " + named +
           ", but there is no xdg-open to open it in a viewer (the package xdg-utils has it)"},
      {"no viewer for PDF files",
       "exit 3",
       {"--pdf", "--open", classes_.string()},
       0,
       "The report is saved as " + pdf_.string() +
           ", but no viewer opened it (xdg-open: it ended with status 3)."},
      {"no score folder",
       "exit 0",
       {"--pdf", "--open", folder_.file("absent")},
       1,
       "no folder " + folder_.file("absent")},
  };
  for (const Case& c : cases) {
    fs::remove(bin_ / "xdg-open");
    if (!c.viewer.empty()) fake("xdg-open", c.viewer);
    fs::remove(shown());
    const auto run = runOpen(c.args);
    EXPECT_EQ(run.exitStatus, c.status) << c.what << ": " << run.err;
    EXPECT_EQ(run.err, c.status == 0 ? "" : "slate-scores: " + c.says + "\n") << c.what;
    ASSERT_TRUE(leftBehindEnded(20)) << c.what;
    // On the desktop the message is a sentence of its own.
    std::string sentence = c.says;
    sentence[0] = static_cast<char>(std::toupper(sentence[0]));
    if (!sentence.ends_with('.')) sentence += '.';
    std::string escaped;
    for (const char ch : sentence) {
      escaped += ch == '&' ? "&amp;" : ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : std::string(1, ch);
    }
    EXPECT_EQ(readTextFile(shown()),
              "--app-name=slate\n--urgency=critical\n--icon=dialog-error\nSlate class report\n" +
                  escaped + "\n")
        << c.what;
  }
}

// A desktop with no notifications gets slate's own message window, which
// stays until its OK; the report ends once it is read.
TEST_F(OpenTest, WithNoNotificationsTheFailureIsAWindowOfItsOwn) {
  if (!test::XvfbSession::available()) GTEST_SKIP() << "no Xvfb and xdotool";
  test::XvfbSession x;
  environment_["DISPLAY"] = x.display();
  const auto args = std::vector<std::string>{fs::canonical(SLATE_BIN_DIR "/slate-scores").string(),
                                             "--pdf", "--open", classes_.string()};
  const std::string err = folder_.file("err");
  const pid_t pid = test::startProcess(args, environment_, folder_.path().string(), -1, err);
  const std::string window = x.findWindow("Slate class report");
  EXPECT_FALSE(window.empty()) << readTextFile(err);
  EXPECT_FALSE(test::waitForExit(pid, 0)) << "it did not wait for the message to be read";
  if (!window.empty()) {
    x.run({"xdotool", "windowfocus", "--sync", window});
    x.run({"xdotool", "key", "--window", window, "Return"});
  }
  const auto status = test::waitForExit(pid, 10);
  if (!status) test::stopProcess(pid);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(readTextFile(err),
            "slate-scores: the report is saved as " + pdf_.string() +
                ", but there is no xdg-open to open it in a viewer (the package xdg-utils has "
                "it)\n");
}

}  // namespace
}  // namespace slate

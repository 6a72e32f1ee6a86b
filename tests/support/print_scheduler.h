// SPDX-License-Identifier: GPL-3.0-or-later
// A print scheduler of the test's own: cupsd with a private configuration, a
// socket in a scratch folder and a backend folder of its own, so it needs
// nothing but the scheduler package and touches no queue of the machine.
// Its "capture" backend copies each job it is given, byte for byte, to
// DIR/job-N.pdf for a queue made with addCaptureQueue(name, DIR).
//
//   if (auto why = PrintScheduler::cannotRun(); !why.empty()) GTEST_SKIP() << why;
//   PrintScheduler cups(scratch.path());
//   cups.addCaptureQueue("Office", scratch.path() / "received");
//   ... print with CUPS_SERVER=cups.socket() ...
//   auto job = cups.awaitJob(scratch.path() / "received");
//
// The scheduler is stopped by its PID when the object goes.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace slate::test {

class PrintScheduler {
 public:
  static constexpr const char* kScheduler = "/usr/sbin/cupsd";
  static constexpr const char* kSystemServerBin = "/usr/lib/cups";

  // Why no scheduler can run here, or "" when one can.
  static std::string cannotRun() {
    if (!std::filesystem::exists(kScheduler)) return "no print scheduler installed";
    if (::geteuid() != 0) return "the print scheduler needs root";
    if (std::system("command -v lpadmin >/dev/null 2>&1") != 0) return "no lpadmin";
    return "";
  }

  explicit PrintScheduler(const std::filesystem::path& root) : root_(root / "cups") {
    namespace fs = std::filesystem;
    fs::create_directories(root_);
    // The scheduler's user reads its folders.
    for (fs::path at = root_; at != at.root_path(); at = at.parent_path()) {
      fs::permissions(at, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    }
    for (const char* sub : {"spool", "tmp", "cache", "state", "ppd", "bin", "bin/backend"}) {
      fs::create_directory(root_ / sub);
    }
    // The system's helpers, and backends of our own only.
    for (const char* helper : {"daemon", "notifier"}) {
      if (fs::exists(fs::path(kSystemServerBin) / helper)) {
        fs::create_directory_symlink(fs::path(kSystemServerBin) / helper, root_ / "bin" / helper);
      }
    }
    const fs::path capture = root_ / "bin/backend/capture";
    std::ofstream(capture) << "#!/bin/sh\n"
                              "# Without arguments: the devices this backend offers.\n"
                              "[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Capture\"'; "
                              "exit 0; }\n"
                              "dir=${DEVICE_URI#capture:}\n"
                              "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi >\"$dir/.job-$1\" "
                              "&& mv \"$dir/.job-$1\" \"$dir/job-$1.pdf\"\n";
    // Mode 0700: the scheduler runs it as root, so it may write anywhere.
    fs::permissions(capture, fs::perms::owner_all, fs::perm_options::replace);

    socket_ = (root_ / "cups.sock").string();
    std::ofstream(root_ / "cupsd.conf") << "Listen " << socket_ << "\nLogLevel warn\n"
                                        << "<Location />\nOrder allow,deny\nAllow all\n"
                                        << "</Location>\n";
    std::ofstream(root_ / "cups-files.conf")
        << "ServerRoot " << root_.string() << "\nServerBin " << (root_ / "bin").string()
        << "\nRequestRoot " << (root_ / "spool").string() << "\nTempDir "
        << (root_ / "tmp").string() << "\nCacheDir " << (root_ / "cache").string() << "\nStateDir "
        << (root_ / "state").string() << "\nErrorLog " << (root_ / "error_log").string()
        << "\nAccessLog " << (root_ / "access_log").string() << "\nPageLog "
        << (root_ / "page_log").string() << "\n";
    start();
  }

  ~PrintScheduler() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PrintScheduler(const PrintScheduler&) = delete;
  PrintScheduler& operator=(const PrintScheduler&) = delete;

  // For CUPS_SERVER and lpadmin -h.
  const std::string& socket() const { return socket_; }
  std::string errorLog() const { return (root_ / "error_log").string(); }

  // An enabled queue that hands each job to the capture backend.
  bool addCaptureQueue(const std::string& name, const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    return admin("-p " + name + " -v capture:" + folder.string() + " -E");
  }
  bool setDefault(const std::string& name) const { return admin("-d " + name); }

  // The first job-N.pdf to arrive in the folder, waiting at most limit for
  // the scheduler to run the job (it works on its own time, not the test's).
  std::optional<std::filesystem::path> awaitJob(
      const std::filesystem::path& folder,
      std::chrono::seconds limit = std::chrono::seconds(30)) const {
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0) throw std::runtime_error("cannot watch " + folder.string());
    ::inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO);
    const auto until = std::chrono::steady_clock::now() + limit;
    std::optional<std::filesystem::path> found;
    while (!(found = firstJob(folder))) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd ready{watch, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(left.count())) == 1) {
        char events[4096];
        while (::read(watch, events, sizeof events) > 0) {
        }
      }
    }
    ::close(watch);
    return found;
  }

 private:
  static std::optional<std::filesystem::path> firstJob(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("job-") && name.ends_with(".pdf")) return entry.path();
    }
    return std::nullopt;
  }

  bool admin(const std::string& arguments) const {
    return std::system(
               ("lpadmin -h '" + socket_ + "' " + arguments + " >/dev/null 2>&1").c_str()) == 0;
  }

  // The listening socket is made here and handed over on start (socket
  // activation), so clients can connect at once without waiting for it.
  void start() {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (listener < 0 || socket_.size() >= sizeof address.sun_path) {
      throw std::runtime_error("cannot make the scheduler's socket " + socket_);
    }
    socket_.copy(address.sun_path, socket_.size());
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0) {
      throw std::runtime_error("cannot listen on " + socket_);
    }
    ::chmod(socket_.c_str(), 0777);
    const std::string conf = (root_ / "cupsd.conf").string();
    const std::string files = (root_ / "cups-files.conf").string();
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
      // A test that crashes or is killed takes its scheduler with it.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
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

  std::filesystem::path root_;
  std::string socket_;
  pid_t pid_ = -1;
};

}  // namespace slate::test

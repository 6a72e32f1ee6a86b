// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the desktop's costs on a private X server, as one table with
// ratios: each program's first screen against the floor (a bare SDL window
// drawn through its own surface), each hop between menu1 and factpage in
// both directions with and without a sound device against the floor's
// start, idle CPU and wake-ups while waiting and after a tune, peak memory
// and threads, each program's headless start's CPU, and a worksheet to a
// file and to a PDF (CPU and peak memory). Medians of five after a warm-up
// (of eleven for hops).
//
// A hop is timed on the screen itself: from the key this process hands the
// X server (XTest, no tool to start first) to the first sampled picture of
// the new program's screen once it has held still, against the floor's
// start timed the same way (from its fork to its first whole frame seen).
// Every window, the floor's too, runs as an ordinary user, as a pupil's does.
#include <X11/extensions/XTest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen_sampler.h"
#include "x_session.h"

namespace {

using slate::test::Environment;
using slate::test::XvfbSession;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr int kHopRuns = 11;
const std::string kBin = SLATE_BIN_DIR;

double since_ms(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Over all the process's threads: CPU seconds and context switches (each a wake-up).
struct Usage {
  double cpu_s = 0;
  double switches = 0;
};

Usage usage(pid_t pid) {
  Usage total;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream stat(task.path() / "stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), {});
    if (text.empty()) continue;
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int n = 3; fields >> field && n <= 15; ++n) {
      if (n == 14 || n == 15)
        total.cpu_s += std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.find("ctxt_switches:") != std::string::npos) {
        total.switches += std::stod(line.substr(line.find(':') + 1));
      }
    }
  }
  return total;
}

double statusValue(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1));
  }
  return 0;
}

void pause_ms(int ms) {
  poll(nullptr, 0, ms);
}

XvfbSession& xServer() {
  static XvfbSession session;
  return session;
}

// Pupils are not the superuser, and some costs differ for one (libX11 keeps
// no compiled compose table for the superuser): run as root, the bench runs
// every window as the user nobody, at home in a folder of its own.
constexpr uid_t kPupil = 65534;

class PupilHome {
 public:
  PupilHome() {
    std::string name = "/tmp/slate-bench-home-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a home folder");
    path_ = name;
    if (geteuid() == 0 && chown(path_.c_str(), kPupil, kPupil) != 0) {
      throw std::runtime_error("cannot give " + path_ + " to the user nobody");
    }
  }
  ~PupilHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  PupilHome(const PupilHome&) = delete;
  PupilHome& operator=(const PupilHome&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const PupilHome& pupilHome() {
  static PupilHome home;
  return home;
}

// The build may lie where only root can reach it (under /root): the user
// runs copies, each beside its siblings and the modules it loads.
std::string pupilCopy(const std::string& path) {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path made = std::filesystem::path(pupilHome().path()) / "programs";
    std::filesystem::create_directories(made);
    for (const char* file : {"menu1", "borrower", "quizzer", "gridpage", "factpage", "sdl_probe",
                             "slate-desktop.so", "slate-printing.so"}) {
      std::filesystem::copy_file(std::filesystem::path(kBin) / file, made / file);
    }
    return made;
  }();
  return (folder / std::filesystem::path(path).filename()).string();
}

std::vector<std::string> asPupil(std::vector<std::string> argv) {
  if (geteuid() == 0) {
    argv[0] = pupilCopy(argv[0]);
    argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  }
  return argv;
}

Environment windowEnvironment(const std::string& folder) {
  Environment env = xServer().environment();
  env["TMPDIR"] = folder;
  env["HOME"] = pupilHome().path();
  env["SLATE_SCALE"] = "3";
  return env;
}

// Starts a program and waits for its first shown screen; the time to it.
struct Started {
  pid_t pid = -1;
  double first_ms = 0;
};

Started startShown(const std::vector<std::string>& argv, Environment env,
                   const std::string& folder) {
  int fds[2];
  socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
  env["SLATE_WINDOW_SHOWN_FD"] = std::to_string(fds[1]);
  const auto start = Clock::now();
  Started started;
  started.pid = slate::test::startProcess(asPupil(argv), env, folder, -1, "/dev/null", fds[1]);
  close(fds[1]);
  pollfd shown{fds[0], POLLIN, 0};
  char byte = 0;
  if (poll(&shown, 1, 10000) == 1 && read(fds[0], &byte, 1) == 1)
    started.first_ms = since_ms(start);
  close(fds[0]);
  return started;
}

struct Row {
  std::string what;
  std::string value;
  std::string ratio;
};
std::vector<Row> rows;

std::string fixed(double value, const char* unit, int decimals = 0) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f %s", decimals, value, unit);
  return text;
}
std::string ratioText(double value, double floor) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f x", floor > 0 ? value / floor : 0);
  return text;
}

// Median time to the first screen, with memory, threads and a second's idle.
double firstScreens(const std::string& name, const std::vector<std::string>& argv, Environment env,
                    double floor_ms) {
  const std::string folder = std::filesystem::temp_directory_path();
  std::vector<double> times;
  double rss = 0, threads = 0, cpu = 0, wakes = 0;
  for (int run = 0; run <= kRuns; ++run) {
    const Started s = startShown(argv, env, folder);
    if (run > 0) {
      times.push_back(s.first_ms);
      pause_ms(500);  // the window's own start-up events are over
      const Usage before = usage(s.pid);
      pause_ms(1000);
      const Usage after = usage(s.pid);
      cpu += (after.cpu_s - before.cpu_s) * 1000 / kRuns;
      wakes += (after.switches - before.switches) / kRuns;
      rss += statusValue(s.pid, "VmHWM") / 1024 / kRuns;
      threads += statusValue(s.pid, "Threads") / kRuns;
    }
    slate::test::stopProcess(s.pid);
  }
  const double first = median(times);
  rows.push_back({name + ": first screen", fixed(first, "ms", 1),
                  floor_ms > 0 ? ratioText(first, floor_ms) : "floor"});
  rows.push_back({name + ": waiting (1 s)",
                  fixed(cpu, "ms CPU", 1) + ", " + fixed(wakes, "wake-ups") + ", " +
                      fixed(rss, "MB") + ", " + fixed(threads, "threads"),
                  ""});
  return first;
}

// Keys handed to the X server from this process, to the window given the
// focus: the clock starts as the key leaves, with nothing to start first.
class KeySender {
 public:
  KeySender() : connection_(XOpenDisplay(xServer().display().c_str())) {}
  ~KeySender() { XCloseDisplay(connection_); }
  KeySender(const KeySender&) = delete;
  KeySender& operator=(const KeySender&) = delete;

  bool available() {
    int event = 0, error = 0, major = 0, minor = 0;
    return connection_ != nullptr &&
           XTestQueryExtension(connection_, &event, &error, &major, &minor);
  }
  int screenWidth() { return DisplayWidth(connection_, DefaultScreen(connection_)); }
  int screenHeight() { return DisplayHeight(connection_, DefaultScreen(connection_)); }

  // Presses and releases the key (an X key name: "4", "space") in window;
  // the time it went.
  Clock::time_point press(const std::string& window, const char* key) {
    XSetInputFocus(connection_, std::stoul(window), RevertToParent, CurrentTime);
    XSync(connection_, False);
    const KeyCode code = XKeysymToKeycode(connection_, XStringToKeysym(key));
    const auto sent = Clock::now();
    XTestFakeKeyEvent(connection_, code, True, CurrentTime);
    XTestFakeKeyEvent(connection_, code, False, CurrentTime);
    XFlush(connection_);
    return sent;
  }

 private:
  Display* connection_;
};

// Waits until the sampled screen has not changed for a while.
void settle(slate::test::ScreenSampler& sampler) {
  const auto begun = Clock::now();
  while ((sampler.samples() == 0 || since_ms(sampler.lastChange()) < 300) &&
         since_ms(begun) < 5000) {
    pause_ms(20);
  }
}

// One start of the floor as the screen shows it: from the fork to the
// first sampled picture that is wholly the probe's colour (blue 0x55
// everywhere); 0 if none was seen.
double floorSeenOnce(KeySender& keys, const Environment& env) {
  const int x = (keys.screenWidth() - 960) / 2, y = (keys.screenHeight() - 600) / 2;
  slate::test::ScreenSampler sampler(xServer().display(), x, y, 960, 600, 3);
  settle(sampler);
  const auto start = Clock::now();
  const pid_t pid =
      slate::test::startProcess(asPupil({kBin + "/sdl_probe", "surface"}), env, "/tmp");
  pause_ms(1000);
  const auto& pictures = sampler.stop();
  slate::test::stopProcess(pid);
  for (std::size_t n = 0; n < pictures.size(); ++n) {
    bool whole = true;
    for (std::size_t at = 2; at < pictures[n].size() && whole; at += 3) {
      whole = static_cast<unsigned char>(pictures[n][at]) == 0x55;
    }
    if (whole) return std::chrono::duration<double, std::milli>(sampler.times()[n] - start).count();
  }
  return 0;
}

// Key to the next program's complete first screen, seen on the screen,
// beside the floor's start timed the same way. A machine's load drifts over
// a run: each round times the floor too, and there are more rounds than
// elsewhere, as a hop and a start each vary by several milliseconds.
void hops(KeySender& keys, const std::string& sound, Environment env, const Environment& quiet) {
  const std::string folder = std::filesystem::temp_directory_path();
  std::vector<double> floors, there, back;
  for (int run = 0; run <= kHopRuns; ++run) {
    const double floor = floorSeenOnce(keys, quiet);
    const Started s = startShown({kBin + "/menu1"}, env, folder);
    const std::string window = xServer().findWindow("menu1");
    xServer().run({"xdotool", "windowfocus", "--sync", window});
    xServer().run({"xdotool", "type", "--delay", "20", "ANN"});
    xServer().run({"xdotool", "key", "Return"});
    xServer().run({"xdotool", "type", "--delay", "20", "4B"});
    xServer().run({"xdotool", "key", "Return"});
    // The window stays where it is across the hops.
    const std::string geometry =
        xServer().run({"xdotool", "getwindowgeometry", "--shell", window}).output;
    int x = 0, y = 0;
    std::sscanf(geometry.c_str(), "WINDOW=%*d X=%d Y=%d", &x, &y);
    const auto timeHop = [&](const std::string& from, const char* key, const std::string& next) {
      slate::test::ScreenSampler sampler(xServer().display(), x, y, 960, 600, 3);
      settle(sampler);  // the old program's screen is complete
      const auto sent = keys.press(from, key);
      xServer().findWindow(next);
      // The new program's first screen is the last picture, once still.
      settle(sampler);
      sampler.stop();
      return std::chrono::duration<double, std::milli>(sampler.lastChange() - sent).count();
    };
    const double a = timeHop(window, "4", "factpage");
    const std::string facts = xServer().findWindow("factpage");
    keys.press(facts, "space");
    const double b = timeHop(facts, "3", "menu1");
    if (std::getenv("SLATE_BENCH_ROUNDS")) {
      std::fprintf(stderr, "bench_hops: round %d, %s: floor %.1f, there %.1f, back %.1f ms\n", run,
                   sound.c_str(), floor, a, b);
    }
    if (run > 0) {
      floors.push_back(floor);
      there.push_back(a);
      back.push_back(b);
    }
    slate::test::stopProcess(s.pid);
    const std::string last = xServer().findWindow("menu1", false);
    if (!last.empty()) xServer().run({"xdotool", "windowclose", last});
  }
  const double floor_ms = median(floors);
  rows.push_back({"floor: start seen on the screen, beside the hops " + sound,
                  fixed(floor_ms, "ms", 1), "floor"});
  rows.push_back({"hop menu1 -> factpage, " + sound, fixed(median(there), "ms", 1),
                  ratioText(median(there), floor_ms)});
  rows.push_back({"hop factpage -> menu1, " + sound, fixed(median(back), "ms", 1),
                  ratioText(median(back), floor_ms)});
}

// A headless run's CPU and peak memory (children included) for a key script:
// medians of the runs after a warm-up.
struct HeadlessUse {
  double cpu_ms = 0;
  double peak_MB = 0;
};

HeadlessUse headlessUse(const std::string& program, const std::string& keys,
                        const Environment& extra) {
  const std::string folder = std::filesystem::temp_directory_path() / "slate-bench-headless";
  std::filesystem::create_directories(folder);
  std::vector<double> cpu, peak;
  for (int run = 0; run <= kRuns; ++run) {
    // A chain hands the unread rest of the script on by writing it back:
    // each run starts with the whole script again.
    std::ofstream(folder + "/keys") << keys << "\n";
    Environment env = slate::test::cleanEnvironment();
    env["SLATE_HOST"] = "headless";
    env["SLATE_KEYS"] = folder + "/keys";
    env["TMPDIR"] = folder;
    env["SLATE_SEED"] = "7";
    for (const auto& [name, value] : extra) env[name] = value;
    const pid_t pid = slate::test::startProcess({kBin + "/" + program}, env, folder);
    int status = 0;
    rusage used{};
    wait4(pid, &status, 0, &used);
    // Each run ends at a wait for a key once its script is used up.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 3) {
      std::fprintf(stderr, "bench_hops: %s ended with status %d\n", program.c_str(), status);
    }
    const double ms = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1e3 +
                      static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e3;
    if (run > 0) {
      cpu.push_back(ms);
      peak.push_back(static_cast<double>(used.ru_maxrss) / 1024.0);
    }
  }
  std::filesystem::remove_all(folder);
  return {median(cpu), median(peak)};
}

// Each program's first screen and idle costs, beside the floor's.
void firstScreensAndIdle(const Environment& quiet, const Environment& dummy) {
  const double floor_ms =
      firstScreens("floor (bare SDL window)", {kBin + "/sdl_probe", "surface"}, quiet, 0);
  for (const char* program : {"menu1", "borrower", "quizzer", "gridpage", "factpage"}) {
    firstScreens(program, {kBin + "/" + program}, quiet, floor_ms);
  }
  // The floor as the programs start their windows (no session bus looked
  // for, the compiled compose table the programs made): what is left is the programs' own.
  Environment like = quiet;
  like["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent/no-session-bus";
  like["XCOMPOSECACHE"] = pupilHome().path() + "/.cache/slate/compose";
  firstScreens("floor, started as the programs start (no bus, compose cache)",
               {kBin + "/sdl_probe", "surface"}, like, floor_ms);
  firstScreens("factpage, tune playing (dummy sound)", {kBin + "/factpage"}, dummy, floor_ms);
  {
    // After its tune, once the device has been quiet for a while.
    const Started s = startShown({kBin + "/factpage"}, dummy, "/tmp");
    pause_ms(4000);
    const Usage before = usage(s.pid);
    pause_ms(1000);
    const Usage after = usage(s.pid);
    rows.push_back({"factpage: waiting after a tune (1 s)",
                    fixed((after.cpu_s - before.cpu_s) * 1000, "ms CPU", 1) + ", " +
                        fixed(after.switches - before.switches, "wake-ups") + ", " +
                        fixed(statusValue(s.pid, "Threads"), "threads"),
                    ""});
    slate::test::stopProcess(s.pid);
  }
}

// From a tune's call to its first samples taken, at a program's first tune
// and once the device has closed after its quiet time and opens again.
void tuneStarts(const Environment& dummy) {
  std::vector<double> first, again;
  for (int run = 0; run < kRuns; ++run) {
    const auto got = slate::test::runCommand({kBin + "/sdl_probe", "tune"}, dummy);
    double a = 0, b = 0;
    if (got.status == 0 && std::sscanf(got.output.c_str(), "%lf %lf", &a, &b) == 2) {
      first.push_back(a);
      again.push_back(b);
    }
  }
  rows.push_back({"a tune's first samples taken after its call (dummy sound): first tune",
                  fixed(median(first), "ms", 2), ""});
  rows.push_back({"a tune's first samples taken after its call (dummy sound): device reopened",
                  fixed(median(again), "ms", 2), ""});
}

// Headless starts to their first key wait, in CPU.
void headlessStarts() {
  for (const char* program : {"menu1", "borrower", "quizzer", "gridpage", "factpage"}) {
    rows.push_back({"headless start of " + std::string(program) + " to its first key wait",
                    fixed(headlessUse(program, "", {}).cpu_ms, "ms CPU", 1), ""});
  }
}

// factpage's addition worksheet and its answers, printed, then back to
// menu1, whose wait for a key ends the run: CPU and peak memory.
void worksheets() {
  const std::string out = std::filesystem::temp_directory_path() / "slate-bench-out";
  std::filesystem::create_directories(out);
  const auto row = [](const std::string& what, const HeadlessUse& use) {
    rows.push_back({what, fixed(use.cpu_ms, "ms CPU", 1) + ", " + fixed(use.peak_MB, "MB", 1), ""});
  };
  const std::string keys = "space 1 space space 3";
  row("worksheets to a file (factpage, headless)",
      headlessUse("factpage", keys, {{"SLATE_PRINTER", "file:" + out + "/sheet.prn"}}));
  row("worksheets to a PDF (factpage, headless)",
      headlessUse("factpage", keys, {{"SLATE_PRINTER", "pdf:" + out}}));
  std::filesystem::remove_all(out);
}

void printTable() {
  std::size_t width = 0;
  for (const Row& row : rows) width = std::max(width, row.what.size());
  std::printf("| %-*s | %s | %s |\n", static_cast<int>(width), "measure", "value", "vs floor");
  std::printf("|%s|---|---|\n", std::string(width + 2, '-').c_str());
  for (const Row& row : rows) {
    std::printf("| %-*s | %s | %s |\n", static_cast<int>(width), row.what.c_str(),
                row.value.c_str(), row.ratio.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // "hops" times only the hops, for a closer look at them; "worksheets"
  // only the worksheets, which need no X server.
  const std::string_view only = argc < 2 ? "" : argv[1];
  if (only == "worksheets") {
    worksheets();
    printTable();
    return 0;
  }
  const bool everything = only != "hops";
  if (!XvfbSession::available()) {
    std::fprintf(stderr, "bench_hops: needs Xvfb, xdotool and ImageMagick\n");
    return 1;
  }
  KeySender keys;
  if (!keys.available()) {
    std::fprintf(stderr, "bench_hops: the X server has no XTest extension\n");
    return 1;
  }
  Environment quiet = windowEnvironment("/tmp");
  quiet["SLATE_VOLUME"] = "0";
  Environment dummy = windowEnvironment("/tmp");
  dummy["SDL_AUDIODRIVER"] = "dummy";
  if (everything) {
    firstScreensAndIdle(quiet, dummy);
    tuneStarts(dummy);
  }
  hops(keys, "with sound (dummy)", dummy, quiet);
  Environment none = windowEnvironment("/tmp");
  hops(keys, "no sound device", none, quiet);
  if (everything) {
    headlessStarts();
    worksheets();
  }
  printTable();
  return 0;
}

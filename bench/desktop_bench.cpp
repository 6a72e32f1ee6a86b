// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop host's cost, measured on a private X server: for menu1 at its
// first screen and for the comparison windows of sdl_probe, the time from
// start to the first shown frame, then CPU over a second of waiting, peak
// resident memory and threads.
#include <benchmark/benchmark.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "x_session.h"

namespace {

using slate::test::Environment;
using slate::test::XvfbSession;

constexpr double kIdleSpan_s = 1.0;

// The session is made on the first call and kept until the program exits, so all benchmarks share
// one X server.
XvfbSession& xServer() {
  static std::unique_ptr<XvfbSession> session = std::make_unique<XvfbSession>();
  return *session;
}

// User plus system time of the process so far, from fields 14 and 15 of its stat line. Call it
// before stopProcess, while the entry in /proc can still be read.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The name in field 2 may itself hold spaces or parentheses, so counting starts after the last
  // ')' and the space behind it, at field 3.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int n = 3; fields >> field; ++n) {
    if (n == 14 || n == 15) ticks += std::stod(field);
    if (n == 15) break;
  }
  // The fields count clock ticks: at 100 a second, 25 ticks are 0.25 s.
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Returns the number after "key:", or 0 if no line has that key. stod skips the blanks before the
// number and stops at the unit, so "VmHWM: 20480 kB" gives 20480.
double statusValue(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1));
  }
  return 0;
}

struct Subject {
  const char* name;
  std::vector<std::string> argv;
};

// Each iteration starts a fresh process, times it to its first frame, then watches it idle. Only
// the start goes into the benchmark's time; the idle figures are summed and reported as averages.
void measure(benchmark::State& state, const Subject& subject) {
  Environment env = xServer().environment();
  env["TMPDIR"] = "/tmp";
  env["SLATE_VOLUME"] = "0";
  double cpu_pct = 0, rss_mb = 0, threads = 0;
  int runs = 0;
  for (auto _ : state) {
    int fds[2];
    // The child gets one end of the pair and reports its first frame by writing a byte to it.
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
    env["SLATE_WINDOW_SHOWN_FD"] = std::to_string(fds[1]);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = slate::test::startProcess(subject.argv, env, "/tmp", -1, "/dev/null", fds[1]);
    // With this copy closed, a child that dies early leaves no writer: poll then wakes at end of
    // file instead of using up its ten seconds.
    close(fds[1]);
    pollfd shown{fds[0], POLLIN, 0};
    char byte = 0;
    // poll also returns 1 when the other end is closed, so only a byte actually read counts as a
    // frame.
    const bool ok = poll(&shown, 1, 10000) == 1 && read(fds[0], &byte, 1) == 1;
    const auto first = std::chrono::steady_clock::now();
    close(fds[0]);
    if (!ok) {
      state.SkipWithError("no first frame");
      slate::test::stopProcess(pid);
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(first - start).count());

    const double cpuBefore_s = cpuSeconds(pid);
    const auto idleStart = std::chrono::steady_clock::now();
    // With no descriptors to watch, poll is a plain sleep in milliseconds.
    poll(nullptr, 0, static_cast<int>(kIdleSpan_s * 1000));
    const double wall_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - idleStart).count();
    // Divides by the time that really passed, as a sleep can overrun. 0.02 s of CPU in 1.0 s is 2
    // %; several busy threads can exceed 100 %.
    cpu_pct += 100 * (cpuSeconds(pid) - cpuBefore_s) / wall_s;
    // The kernel gives the peak in kB, and it must be read before the process is stopped.
    rss_mb += statusValue(pid, "VmHWM") / 1024;
    threads += statusValue(pid, "Threads");
    ++runs;
    slate::test::stopProcess(pid);
  }
  if (runs > 0) {
    state.counters["idle_cpu_pct"] = cpu_pct / runs;
    state.counters["peak_rss_MB"] = rss_mb / runs;
    state.counters["threads"] = threads / runs;
  }
}

// The tutor's demonstration in a real window: its pauses are real seconds,
// and the program sleeps through them. CPU is measured over two seconds of
// the first column, which is almost all pauses.
void measureDemonstration(benchmark::State& state) {
  constexpr double kDemoSpan_s = 2.0;
  Environment env = xServer().environment();
  env["TMPDIR"] = "/tmp";
  env["SLATE_VOLUME"] = "0";
  env["SLATE_SEED"] = "2";
  double cpu_pct = 0;
  int runs = 0;
  for (auto _ : state) {
    const pid_t pid = slate::test::startProcess({std::string(SLATE_BIN_DIR) + "/borrower"}, env,
                                                "/tmp", -1, "/dev/null");
    const std::string window = xServer().findWindow("borrower");
    if (window.empty()) {
      state.SkipWithError("no borrower window");
      slate::test::stopProcess(pid);
      break;
    }
    // Four digits, option 1, one problem.
    xServer().run({"xdotool", "windowfocus", "--sync", window});
    // xdotool types into whichever window has the focus, so the synchronous windowfocus has to
    // come first.
    xServer().run({"xdotool", "type", "--delay", "30", "411"});
    xServer().run({"xdotool", "key", "Return"});
    // Read after the keys are sent, so that start-up and most of the typing stay out of the
    // figure.
    const double cpuBefore_s = cpuSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    poll(nullptr, 0, static_cast<int>(kDemoSpan_s * 1000));
    const double wall_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu_pct += 100 * (cpuSeconds(pid) - cpuBefore_s) / wall_s;
    // The reported time is merely the length of the wait, about two seconds; the result is the CPU
    // counter.
    state.SetIterationTime(wall_s);
    ++runs;
    slate::test::stopProcess(pid);
  }
  if (runs > 0) state.counters["demonstration_cpu_pct"] = cpu_pct / runs;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!XvfbSession::available()) {
    std::fprintf(stderr, "bench_desktop: needs Xvfb, xdotool and ImageMagick\n");
    return 1;
  }
  const std::string bin = SLATE_BIN_DIR;
  // The registered functions hold references to these elements, so the vector must outlive the run
  // and must not grow once registration has begun.
  static const std::vector<Subject> subjects = {
      {"menu1", {bin + "/menu1"}},
      {"host_wait", {bin + "/sdl_probe", "wait"}},
      {"host_busy_poll", {bin + "/sdl_probe", "poll"}},
      {"bare_window_surface_60hz", {bin + "/sdl_probe", "surface"}},
      {"bare_window_renderer_60hz", {bin + "/sdl_probe", "renderer"}},
  };
  for (const Subject& subject : subjects) {
    // The iteration count is fixed, so the library does not repeat these slow starts to fill its
    // minimum time. Manual time makes it use the value given to SetIterationTime.
    benchmark::RegisterBenchmark((std::string("FirstScreenThenIdle/") + subject.name).c_str(),
                                 [&subject](benchmark::State& state) { measure(state, subject); })
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("DemonstrationPauses/borrower", measureDemonstration)
      ->Iterations(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/headless/headless_host.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

#include "common/hosts/headless/png_snapshot.h"
#include "common/platform/errors.h"
#include "common/platform/music.h"
#include "common/platform/screen.h"
#include "common/settings/environment.h"
#include "common/settings/setting_reader.h"
#include "common/system/date_text.h"
#include "common/system/wall_clock.h"
#include "common/system/whole_file.h"
#include "common/text/error_text.h"

namespace slate {

namespace {

constexpr double kDay_s = 86400;
constexpr std::size_t kMaxKeyScript_bytes = 16 * 1024 * 1024;
// Snapshot numbers, handed on from program to program, stop here rather than
// overflow. The number after the last is handed on too, and taken, as "none
// left": the program that would need one says so.
constexpr int kMaxSnapshotNumber = settingRow(Setting::SnapshotNext).rule.high - 1;
// A program that polls this often while virtual time stands still would
// spin for ever: it never waits, so no key and no time can come.
constexpr std::uint64_t kMaxIdlePolls = 1'000'000;

std::string readKeyScript(const std::string& path) {
  std::string text;
  std::string problem;
  if (!readWholeFile(path, kMaxKeyScript_bytes, text, problem)) {
    throw PlatformError("key script " + path + ": " + problem);
  }
  return text;
}

}  // namespace

HeadlessOptions headlessOptionsFrom(std::string_view programName, const SettingLookup& setting) {
  HeadlessOptions options;
  options.programName = std::string(programName);
  SettingReader settings(setting);

  options.keyScriptPath = settings.text(Setting::Keys);
  if (!options.keyScriptPath.empty()) {
    options.keyScript = readKeyScript(options.keyScriptPath);
  }
  if (const auto seed = settings.whole(Setting::Seed)) {
    options.seed = static_cast<std::uint32_t>(*seed);
  }
  if (const std::string clock = settings.text(Setting::Clock); !clock.empty()) {
    if (!parseSeconds(clock, options.clockStart_s)) {
      throw PlatformError(settingRefusal(Setting::Clock, clock));
    }
  }
  options.date = settings.text(Setting::Date);
  options.scoresFolder = settings.text(Setting::ScoresDir);
  options.tracePath = settings.text(Setting::Trace);
  // Nobody reads a trace that is neither asked for nor written.
  options.keepTrace = false;
  options.tracePauses = settings.text(Setting::TracePauses) == "1";
  options.snapshotDir = settings.text(Setting::Snapshots);
  if (const auto next = settings.whole(Setting::SnapshotNext)) {
    options.nextSnapshot = static_cast<int>(*next);
  }
  return options;
}

HeadlessOptions headlessOptionsFromEnvironment(std::string_view programName) {
  return headlessOptionsFrom(programName, fromEnvironment);
}

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)),
      keys_(std::exchange(options_.keyScript, {}), options_.keyScriptPath.empty()
                                                       ? std::string_view("(given)")
                                                       : std::string_view(options_.keyScriptPath)),
      nextKeyDelay_s_(keys_.size() > 0 ? keys_.delay_s(0) : 0),
      now_s_(options_.clockStart_s),
      lastKeyTaken_s_(options_.clockStart_s),
      trace_(options_.tracePath, options_.keepTrace),
      nextSnapshot_(options_.nextSnapshot) {
  if (!options_.snapshotDir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options_.snapshotDir, error);
    if (error) {
      throw PlatformError("cannot create snapshot folder " + options_.snapshotDir + ": " +
                          error.message());
    }
  }
}

// A delay counts from when the previous key was taken, not from when it became ready. If a key
// ready at 12 is taken at 15 and the next has a delay of 3, that one is ready at 18.
double HeadlessHost::nextKeyReady_s() const {
  return lastKeyTaken_s_ + nextKeyDelay_s_;
}

// Never waits: gives "" when the next key is not ready yet or none is left. The screen is traced
// before the key is handed over, so the trace shows what the program had drawn when the key
// arrived.
std::string HeadlessHost::takeKey() {
  if (nextKey_ < keys_.size() && now_s_ >= nextKeyReady_s()) {
    traceScreen();
    lastKeyTaken_s_ = now_s_;
    idlePolls_ = 0;
    const std::string key = keys_.key(nextKey_++);
    nextKeyDelay_s_ = nextKey_ < keys_.size() ? keys_.delay_s(nextKey_) : 0;
    return key;
  }
  // Only polls in a row count, since a taken key, a wait, a sleep or a chain sets the count back
  // to 0.
  if (++idlePolls_ > kMaxIdlePolls) {
    throw PlatformError("the keyboard was polled " + std::to_string(kMaxIdlePolls) +
                        " times while the program never waited");
  }
  return "";
}

// Moves the clock but takes no key; the caller gets the key from takeKey afterwards. At time 10
// with a key ready at 12, a timeout of 5 stops at 12 and a timeout of 1 stops at 11.
void HeadlessHost::waitForKey(double timeout_s) {
  // A wait for a key alone is traced when the key is taken.
  if (options_.tracePauses && timeout_s > 0 && !std::isinf(timeout_s)) traceScreen();
  if (nextKey_ < keys_.size()) {
    // A negative timeout counts as 0. A key that became ready earlier gives a time in the past,
    // and the test below then leaves the clock where it is.
    const double until_s = std::min(nextKeyReady_s(), now_s_ + std::max(timeout_s, 0.0));
    if (until_s > now_s_) advanceClockTo(until_s);
  } else if (std::isinf(timeout_s)) {
    // With no keys left, an endless wait could never finish, so it ends the run by this exception.
    // A timed wait simply lets its full time pass.
    throw KeyScriptEnded{};
  } else if (timeout_s > 0) {
    advanceClockTo(now_s_ + timeout_s);
  }
  idlePolls_ = 0;
}

// The condition is written as a negation so that NaN is refused as well as times that are too
// large or infinite.
void HeadlessHost::advanceClockTo(double t_s) {
  // A clock past the limit could not be handed on to the next program.
  if (!(t_s <= kMaxSeconds)) {
    throw PlatformError("the virtual clock would pass " + exactSeconds(kMaxSeconds) + " seconds");
  }
  now_s_ = t_s;
}

// Only the result wraps at midnight; now_s_ runs on. A clock of 122401.5 gives 36001.5.
double HeadlessHost::secondsSinceMidnight() {
  return std::fmod(now_s_, kDay_s);
}

void HeadlessHost::sleepFor(double seconds) {
  if (seconds > 0) {
    // Traced before the clock moves, so the screen carries the time at which the pause began.
    if (options_.tracePauses) traceScreen();
    advanceClockTo(now_s_ + seconds);
  }
  idlePolls_ = 0;
}

// The line is stamped with the time the music starts. A foreground tune then takes its full
// duration on the clock, while a background one returns at the same moment.
void HeadlessHost::playMusic(std::string_view text, const Tune& tune) {
  std::string line = "music t=" + traceSeconds(now_s_) + " \"";
  line.append(text);
  line += "\"\n";
  trace_.write(line);
  if (!tune.background) sleepFor(tune.duration_s());
}

void HeadlessHost::beep() {
  traceEvent("beep");
}
void HeadlessHost::bell() {
  traceEvent("bell");
}

std::string HeadlessHost::dateText() {
  if (!options_.date.empty()) return options_.date;
  // The host may read the real date; the programs never do.
  const LocalTime today = wallTimeNow().local;
  return slate::dateText(today.year, today.month, today.day);
}

LocalTime HeadlessHost::localTime() {
  LocalTime time;
  if (const auto date = parseDateText(options_.date)) {
    time = *date;
  } else {
    time = wallTimeNow().local;
  }
  time.setTimeOfDay(static_cast<int>(std::floor(secondsSinceMidnight())));
  return time;
}

void HeadlessHost::notice(std::string_view text) {
  // One trace line of printable text, whatever the text holds.
  trace_.write("notice t=" + traceSeconds(now_s_) + " " + oneLine(text) + "\n");
}

void HeadlessHost::leaving(std::string_view program) {
  // A sibling that is not there, or a script that cannot be handed on, is an
  // error before the trace says "chain".
  if (!program.empty() && !options_.chainInProcess) {
    // Both calls are made only for the errors they throw; their results are not used.
    siblingExecutable(program);
    if (!options_.keyScriptPath.empty()) keyScriptToRewrite();
  }
  traceScreen();
  if (program.empty()) {
    traceEvent("end");
    return;
  }
  trace_.write("chain t=" + traceSeconds(now_s_) + " " + std::string(program) + "\n");
}

void HeadlessHost::chain(const ChainHandOver& handOver) {
  idlePolls_ = 0;
  // Within one process nothing is handed over: the clock, the keys and the picture number simply
  // stay in this host.
  if (options_.chainInProcess) return;
  // execChain calls this after preparing the new state block and before putting it in place, so a
  // script that cannot be rewritten leaves the old block standing.
  execChain(handOver, [this] { return handOnForExec(); });
}

HandOnSettings HeadlessHost::handOnForExec() {
  rewriteKeyScript();
  return {{settingName(Setting::Clock), exactSeconds(now_s_)},
          {settingName(Setting::SnapshotNext), std::to_string(nextSnapshot_)}};
}

void HeadlessHost::traceEvent(std::string_view what) {
  trace_.write(std::string(what) + " t=" + traceSeconds(now_s_) + "\n");
}

void HeadlessHost::traceScreen() {
  std::string text = "screen t=" + traceSeconds(now_s_) + "\n";
  if (screen_ != nullptr) {
    for (int row = 1; row <= kTextRows; ++row) {
      std::string line = screen_->textRow(row);
      // On a blank row nothing is found and npos + 1 wraps to 0, so the whole row is erased and an
      // empty line is written.
      line.erase(line.find_last_not_of(' ') + 1);
      text += line;
      text += '\n';
    }
  }
  trace_.write(text);

  if (options_.snapshotDir.empty() || screen_ == nullptr) return;
  if (nextSnapshot_ > kMaxSnapshotNumber) {
    throw PlatformError("no snapshot numbers are left after " + std::to_string(kMaxSnapshotNumber));
  }
  char name[32];
  // Four digits are the least, not the most: 7 gives 0007.png and 12345 gives 12345.png. The
  // longest name, with eight digits, fits the buffer easily.
  std::snprintf(name, sizeof name, "%04d.png", nextSnapshot_);
  writePngSnapshot(options_.snapshotDir + "/" + name, screen_->pixels());
  // Counted only after the picture is written, so a failed write uses up no number.
  ++nextSnapshot_;
}

HeadlessHost::KeyScriptTarget HeadlessHost::keyScriptToRewrite() const {
  // The script keeps its permissions and a link to it stays a link: only
  // the contents of the file it names are rewritten, and a script its owner
  // made read-only is not rewritten at all.
  std::string path = options_.keyScriptPath;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    std::error_code error;
    // Follows a chain of links to its end, so the replacement lands on the real file and not on a
    // link.
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error) throw PlatformError("cannot write key script " + path + ": " + error.message());
    path = target.string();
  }
  if (::stat(path.c_str(), &info) != 0) {
    throw PlatformError("cannot write key script " + path + ": " + std::strerror(errno));
  }
  // Looks at the owner's write bit itself, so a read-only script is refused even for a user whom
  // the system would let write it.
  if ((info.st_mode & S_IWUSR) == 0) {
    throw PlatformError("cannot write key script " + path + ": it is read-only");
  }
  return {path, static_cast<unsigned>(info.st_mode & 07777)};
}

void HeadlessHost::rewriteKeyScript() {
  if (options_.keyScriptPath.empty()) return;
  // The next program counts its first delay from the clock handed to it. If the last key was taken
  // at 10 with 5 seconds to follow and the clock is at 12, the script starts with 3, and the key
  // still comes at 15.
  const KeyScriptTarget target = keyScriptToRewrite();
  // The part of a wait that has already passed is not waited again.
  const double firstDelay_s = keysLeft() == 0 ? 0 : std::max(0.0, nextKeyReady_s() - now_s_);
  replaceWholeFile(target.path, keys_.format(nextKey_, firstDelay_s), target.mode, "key script");
}

std::unique_ptr<Host> makeHeadlessHost(std::string_view programName) {
  return std::make_unique<HeadlessHost>(headlessOptionsFromEnvironment(programName));
}

}  // namespace slate

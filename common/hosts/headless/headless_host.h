// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host: keys from a script, a virtual clock that moves only when
// the program waits, a text trace of what the screen showed and what it
// played, and PNG snapshots. Whole-program tests run on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/hosts/exec/exec_chain.h"
#include "common/hosts/headless/key_script.h"
#include "common/hosts/headless/trace_file.h"
#include "common/platform/host.h"
#include "common/settings/setting_reader.h"

namespace slate {

inline constexpr double kDefaultClockStart_s = 36000;

struct HeadlessOptions {
  std::string programName = "program";
  // The script's text, as read from keyScriptPath.
  std::string keyScript;
  // Where the unread keys are written back on a chain; "" for nowhere. Also
  // names the script in error messages.
  std::string keyScriptPath;
  double clockStart_s = kDefaultClockStart_s;  // may be past midnight after chains
  std::string date;                            // "" for today's local date
  std::string scoresFolder;                    // SLATE_SCORES_DIR as given
  std::optional<std::uint32_t> seed;
  std::string tracePath;  // "" keeps the trace in memory, when keepTrace is set
  bool keepTrace = true;
  std::string snapshotDir;  // "" for no snapshots
  int nextSnapshot = 1;
  // Also trace the screen (and snapshot it) as every pause begins, so that a
  // trace shows what was drawn before a wait and what after it.
  bool tracePauses = false;
  // A chain runs the next program in this process, on this host, with the
  // block in memory (whole-program tests); otherwise by exec, handing the
  // unread keys, the clock and the snapshot number on.
  bool chainInProcess = false;
};

// The value of a setting by its variable name ("SLATE_SEED"), "" when unset.
using SettingLookup = SettingSource;

// From the headless host's rows of the settings table (SLATE_KEYS,
// SLATE_SEED, SLATE_CLOCK, SLATE_DATE, SLATE_SCORES_DIR, SLATE_TRACE,
// SLATE_TRACE_PAUSES, SLATE_SNAPSHOTS, SLATE_SNAPSHOT_NEXT). Throws
// PlatformError naming the variable or file at fault.
HeadlessOptions headlessOptionsFrom(std::string_view programName, const SettingLookup& setting);
HeadlessOptions headlessOptionsFromEnvironment(std::string_view programName);

class HeadlessHost final : public Host {
 public:
  // Throws PlatformError for a bad key token or a trace file that cannot be opened.
  explicit HeadlessHost(HeadlessOptions options);

  void attach(const Screen& screen) override { screen_ = &screen; }
  std::string takeKey() override;
  void waitForKey(double timeout_s) override;
  double secondsSinceMidnight() override;
  void sleepFor(double seconds) override;
  void screenChanged() override {}
  void playMusic(std::string_view text, const Tune& tune) override;
  void beep() override;
  void bell() override;
  std::string dateText() override;
  // The date of SLATE_DATE when it is in the date text's own form, else
  // today's; the time of day from the virtual clock.
  LocalTime localTime() override;
  std::optional<std::uint32_t> fixedSeed() override { return options_.seed; }
  // Both go to the trace as a notice line.
  void notice(std::string_view text) override;
  void showFailure(std::string_view report) override { notice(report); }
  std::string scoresFolder() override { return options_.scoresFolder; }
  void leaving(std::string_view program) override;
  // By exec: rewrites the key script with the unread keys and hands
  // SLATE_CLOCK and SLATE_SNAPSHOT_NEXT to the next program. In process:
  // the next program simply carries on with this host.
  void chain(const ChainHandOver& handOver) override;
  // What an exec'd next program takes over: rewrites the key script with the
  // unread keys and gives SLATE_CLOCK and SLATE_SNAPSHOT_NEXT.
  HandOnSettings handOnForExec();

  // Virtual seconds since midnight of the first day, never wrapped.
  double elapsedClock_s() const { return now_s_; }
  std::size_t keysLeft() const { return keys_.size() - nextKey_; }
  // The trace so far, when it is kept in memory.
  const std::string& traceText() const { return trace_.text(); }

 private:
  double nextKeyReady_s() const;
  // Throws PlatformError rather than pass kMaxSeconds.
  void advanceClockTo(double t_s);
  void traceEvent(std::string_view what);
  void traceScreen();
  // The file the script's rewrite goes to and its permissions; throws
  // PlatformError when it cannot be rewritten (read-only, a broken link).
  struct KeyScriptTarget {
    std::string path;
    unsigned mode = 0;
  };
  KeyScriptTarget keyScriptToRewrite() const;
  void rewriteKeyScript();

  HeadlessOptions options_;
  KeyList keys_;
  std::size_t nextKey_ = 0;
  double nextKeyDelay_s_ = 0;  // keys_.delay_s(nextKey_), read once a key
  double now_s_;
  double lastKeyTaken_s_;
  TraceFile trace_;
  int nextSnapshot_;
  const Screen* screen_ = nullptr;
  std::uint64_t idlePolls_ = 0;
};

std::unique_ptr<Host> makeHeadlessHost(std::string_view programName);

}  // namespace slate

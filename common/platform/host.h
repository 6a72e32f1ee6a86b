// SPDX-License-Identifier: GPL-3.0-or-later
// What a host makes real: keys, time, sound and showing the screen. The
// platform services are built on it; programs never see a host.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/given_pupil.h"
#include "common/platform/local_time.h"

namespace slate {

class Screen;
struct Tune;

inline constexpr double kForever_s = std::numeric_limits<double>::infinity();

// A chain as the runner hands it to the host once the program and its
// platform are done: the next program (one of slate's), the block as the
// state file holds it, and the file it travels in when the next program is a
// new process (the runner has checked that a block may replace what is there).
struct ChainHandOver {
  std::string_view program;
  std::string_view block;
  std::string_view stateFile;
  // The identity of the private folder the first program made for the file,
  // which the last removes; "" for a file named from outside.
  std::string_view privateFolder;
};

class Host {
 public:
  virtual ~Host() = default;

  // The screen the host shows and traces; set once by the runner.
  virtual void attach(const Screen& screen) = 0;

  // Keys. takeKey returns the next key if one waits (the headless host traces
  // the screen just before handing it over) or "" if none.
  virtual std::string takeKey() = 0;
  // Sleeps until a key may be waiting or timeout_s of clock time passed. May
  // return early. With kForever_s and no key ever to come, the headless host
  // throws KeyScriptEnded.
  virtual void waitForKey(double timeout_s) = 0;

  // Time: seconds since midnight with fractions; sleepFor waits without
  // taking keys.
  virtual double secondsSinceMidnight() = 0;
  virtual void sleepFor(double seconds) = 0;

  // Output.
  virtual void screenChanged() = 0;  // may show the screen now, rate-limited
  virtual void playMusic(std::string_view text,
                         const Tune& tune) = 0;  // background returns at once
  virtual void beep() = 0;                       // 800 Hz, a quarter second
  virtual void bell() = 0;                       // character 7

  virtual std::string dateText() = 0;
  // The local date and time of day as this host keeps them (the headless
  // host's virtual clock), for naming saved files.
  virtual LocalTime localTime() = 0;
  virtual std::optional<std::uint32_t> fixedSeed() = 0;
  // The folder that holds the score file (SLATE_SCORES_DIR), as given; ""
  // for the current directory.
  virtual std::string scoresFolder() { return {}; }
  // Who is signed in already, as far as the host knows; nothing by default.
  virtual GivenPupil givenPupil() { return {}; }

  // Tells the user something outside the program's own screen, such as where
  // a printed job went; the program's pixels stay as they are.
  virtual void notice(std::string_view text) = 0;
  // A failure that ends the program, in one line: a host with a window shows
  // it until the user has seen it (a key or the window's close).
  virtual void showFailure(std::string_view report) = 0;

  // Called once just before the program leaves: program is the name it
  // chains to, or empty for an end. The headless host writes its trace lines
  // and hands the rest of the key script and the clock on.
  virtual void leaving(std::string_view program) = 0;

  // Carries out a chain. The desktop and headless hosts write the block to
  // its file and replace the process by the sibling executable: they return
  // only by throwing PlatformError. The in-process and browser hosts return
  // at once, and the runner starts the next program on them with the block
  // in memory.
  virtual void chain(const ChainHandOver& handOver) = 0;
};

}  // namespace slate

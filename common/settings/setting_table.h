// SPDX-License-Identifier: GPL-3.0-or-later
// Every setting of slate's programs and of slate-scores, in one table: its
// variable, what it means, what a run does without it, how its value is
// checked and what a bad value gets. This is the one place a variable's name
// is spelled; the hosts, the runner, the printer back-ends and slate-scores
// read values through SettingReader (setting_reader.h), which checks them
// here. The README's list of settings is a short guide to this table.
//
// Internal rows are the programs' own hand-over: one program of a chain sets
// them for the next, and nobody else needs to.
//
// Not settings, and so not here: the variables of the system that the hosts
// and back-ends read as every program does, where they read them (DISPLAY,
// WAYLAND_DISPLAY, TMPDIR, HOME, XDG_*, LC_ALL, LC_PAPER, LANG,
// DBUS_SESSION_BUS_ADDRESS, XCOMPOSECACHE, PULSE_SERVER, SDL_*), and the
// build's and benchmarks' own (SLATE_BENCH_ROUNDS, SLATE_BUILD_DIR, ...).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace slate {

enum class Setting {
  // The runner and slate-scores
  Host,
  State,
  StateTemp,
  Printer,
  Paper,
  ScoresDir,
  // The headless host
  Keys,
  Seed,
  Clock,
  Date,
  Trace,
  TracePauses,
  Snapshots,
  SnapshotNext,
  // The desktop host
  Scale,
  Aspect,
  Volume,
  Speech,
  SoundDevice,
  WindowX,
  WindowY,
  WindowW,
  WindowH,
  WindowFullscreen,
  OldWindowFd,
  WindowShownFd,
};

// Who sets it: a user (or a test), or only the program before in a chain.
enum class Use { user, internal };

// How a value is checked. An empty value is always taken as unset.
enum class Check {
  any,          // every value is taken as given (a path or a folder, checked where it is used)
  byItsReader,  // the one part that uses it knows the good values and refuses others
  whole,        // a whole number from low to high; a sign only where low is below 0
  wholeOrWord,  // a whole number as whole, or one of words
  word,         // one of words
  wordAnyCase,  // one of words in any letter case, read as words spells it
  shortText,    // at most high characters, all printable ASCII
};

struct Rule {
  Check check = Check::any;
  std::int64_t low = 0;
  std::int64_t high = 0;
  std::array<std::string_view, 3> words{};
};

struct SettingRow {
  Setting id;
  const char* name;
  Use use;
  const char* meaning;
  const char* unset;  // what a run does without it
  Rule rule;
  // The message for a bad value, with {name} and {value} (shown as error
  // lines show values) filled in; "" where a bad value is taken as unset
  // without a word (the internal hand-over: the window then opens where it
  // would have anyway).
  const char* refusal;
  // What a host that warns and goes on does instead ("" where none does).
  const char* instead;
};

namespace setting_rules {
inline constexpr Rule anyValue{Check::any};
inline constexpr Rule byItsReader{Check::byItsReader};
constexpr Rule whole(std::int64_t low, std::int64_t high) {
  return {Check::whole, low, high};
}
constexpr Rule wholeOr(std::int64_t low, std::int64_t high, std::string_view word) {
  return {Check::wholeOrWord, low, high, {word}};
}
constexpr Rule words(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
  return {Check::word, 0, 0, {a, b, c}};
}
constexpr Rule wordsAnyCase(std::string_view a, std::string_view b = {}) {
  return {Check::wordAnyCase, 0, 0, {a, b}};
}
constexpr Rule shortText(std::int64_t most) {
  return {Check::shortText, 0, most};
}
inline constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
inline constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
}  // namespace setting_rules

inline constexpr auto kSettings = [] {
  using enum Setting;
  using enum Use;
  using namespace setting_rules;
  return std::array{
      SettingRow{Host, "SLATE_HOST", user,
                 "the host the programs run on: headless for scripted runs (a key script, a "
                 "virtual clock, a trace)",
                 "the desktop window", byItsReader,
                 "{name}: unknown host '{value}'",  // the runner adds the names it has
                 ""},
      SettingRow{State, "SLATE_STATE", user,
                 "the file of the shared state block the programs of a chain hand on; set by each "
                 "program for the next, or by the user to start from a block file of their own",
                 "a private folder made for the run and removed at its end (or, for a run that "
                 "was killed, at the next start)",
                 anyValue, "", ""},
      SettingRow{StateTemp, "SLATE_STATE_TEMP", internal,
                 "the secret token of the private folder the first program made for SLATE_STATE "
                 "(the folder's owner file holds it), so that the last removes that folder and no "
                 "other",
                 "the block file is not the run's own: it stays", anyValue, "", ""},
      SettingRow{Printer, "SLATE_PRINTER", user,
                 "where printed pages go: file:PATH (raw printer bytes, appended), pdf:DIR (a PDF "
                 "file per job), queue (the default print queue) or queue:NAME; the printer "
                 "back-ends check it at the first print job",
                 "the default print queue; a PDF file in the documents folder's slate/ when no "
                 "queue takes a job",
                 byItsReader,
                 "unknown printer setting {name} \"{value}\": use file:PATH, pdf:DIR, queue or "
                 "queue:NAME",
                 ""},
      SettingRow{Paper, "SLATE_PAPER", user, "the paper of PDF pages: a4 or letter",
                 "from the locale (LC_ALL, LC_PAPER, LANG): Letter in the countries that print on "
                 "it, else A4",
                 wordsAnyCase("a4", "letter"), "{name}: use a4 or letter, not \"{value}\"", ""},
      SettingRow{ScoresDir, "SLATE_SCORES_DIR", user,
                 "the folder that holds the score file Scores.DAT and the history History.tsv, "
                 "such as a class's shared folder, or the http:// or https:// URL of a class "
                 "folder on a WebDAV server (the password from ~/.netrc, never in the URL); one "
                 "that is not there or not a folder is refused where it is used",
                 "a slate.conf's class-folder (configuration_files.h); else for the programs "
                 "the current folder (slate-start, which the installed commands, the desktop "
                 "entries and scripts/run start them through, sets $XDG_DATA_HOME/slate); for "
                 "slate-scores $XDG_DATA_HOME/slate",
                 anyValue, "", ""},
      SettingRow{Keys, "SLATE_KEYS", user,
                 "the headless host's key script: keys (a character, in UTF-8 above 127, or a "
                 "key's name) and wait:SECONDS tokens, read whole at the start; a file that cannot "
                 "be read is refused",
                 "no keys: a program that waits for one ends the run", anyValue, "", ""},
      SettingRow{Seed, "SLATE_SEED", user,
                 "the seed of the programs' random numbers, so that a run can be made again",
                 "seeded from the clock", whole(0, 4294967295),
                 "{name}: not a whole number from 0 to 4294967295 '{value}'",
                 "seeding from the clock"},
      SettingRow{Clock, "SLATE_CLOCK", user,
                 "the headless host's virtual clock at the start, in seconds since midnight of "
                 "the first day (a decimal, as key scripts write their waits); each program of a "
                 "chain hands its clock on",
                 "36000 (10:00)", byItsReader,
                 "{name}: not a number of seconds from 0 to 1000000000 '{value}'", ""},
      SettingRow{Date, "SLATE_DATE", user,
                 "the date the headless host shows, as the date text (20 Dec 2026), which also "
                 "gives its local time; slate-scores dates its report with it",
                 "today", shortText(12),
                 "{name}: more than 12 characters or not printable '{value}'", ""},
      SettingRow{Trace, "SLATE_TRACE", user,
                 "the file the headless host appends its trace to: the screen at every key, the "
                 "music played, a notice line for every message",
                 "no trace", anyValue, "", ""},
      SettingRow{TracePauses, "SLATE_TRACE_PAUSES", user,
                 "1: the headless host also traces (and snapshots) the screen as every pause "
                 "begins; 0: it does not",
                 "0", words("0", "1"), "{name}: not 0 or 1 '{value}'", ""},
      SettingRow{Snapshots, "SLATE_SNAPSHOTS", user,
                 "the folder the headless host writes numbered PNG pictures of the screen to",
                 "no pictures", anyValue, "", ""},
      // The number after the last is handed on too, and taken, as "none left".
      SettingRow{SnapshotNext, "SLATE_SNAPSHOT_NEXT", internal,
                 "the number of the next snapshot, handed on along a chain", "1",
                 whole(1, 100'000'000), "{name}: not a snapshot number '{value}'", ""},
      SettingRow{Scale, "SLATE_SCALE", user,
                 "the desktop window's scale: screen pixels to a pixel of the picture, each "
                 "pixel a square block of that many; or fill: the screen as large as the window "
                 "allows, keeping its shape, its pixels drawn nearest-neighbour, so that at a "
                 "size between two whole scales some rows and columns are a pixel wider than "
                 "others",
                 "the largest scale that fits the screen", wholeOr(1, 16, "fill"),
                 "{name} must be a whole number from 1 to 16, or fill, not \"{value}\"",
                 "using the largest scale that fits"},
      SettingRow{Aspect, "SLATE_ASPECT", user,
                 "the shape of the desktop window's pixels: 4:3 for the old screen's, 1:1 (or "
                 "square) for square ones",
                 "square pixels", words("4:3", "1:1", "square"),
                 "{name} must be 4:3 or 1:1, not \"{value}\"", "using square pixels"},
      SettingRow{Volume, "SLATE_VOLUME", user,
                 "the desktop host's sound volume in percent; 0 is silent", "100", whole(0, 100),
                 "{name} must be a whole number from 0 to 100, not \"{value}\"", "using 100"},
      SettingRow{Speech, "SLATE_SPEECH", user,
                 "on: the desktop host says the screen's text through speech-dispatcher as it "
                 "changes (at each wait, the rows that changed, as the page's screen reader "
                 "gets them); one program that finds no speech says so in the strip and hands "
                 "off on, so the next does not say it again",
                 "off: no speech", words("on", "off"), "{name} must be on or off, not \"{value}\"",
                 "without speech"},
      SettingRow{SoundDevice, "SLATE_SOUND_DEVICE", internal,
                 "none: the program before found no sound device, so this one neither looks "
                 "again nor says so again",
                 "the program looks for a sound device", words("none"), "", ""},
      SettingRow{WindowX, "SLATE_WINDOW_X", internal,
                 "where the frame of the program before's window was (its left edge, title bar "
                 "and all), so the next opens in its place; taken only with the other three",
                 "the window opens where the desktop puts it", whole(kIntMin, kIntMax), "", ""},
      SettingRow{WindowY, "SLATE_WINDOW_Y", internal, "as SLATE_WINDOW_X, the frame's top edge",
                 "as SLATE_WINDOW_X", whole(kIntMin, kIntMax), "", ""},
      SettingRow{WindowW, "SLATE_WINDOW_W", internal, "as SLATE_WINDOW_X, the width in pixels",
                 "as SLATE_WINDOW_X", whole(1, 32768), "", ""},
      SettingRow{WindowH, "SLATE_WINDOW_H", internal, "as SLATE_WINDOW_X, the height in pixels",
                 "as SLATE_WINDOW_X", whole(1, 32768), "", ""},
      SettingRow{WindowFullscreen, "SLATE_WINDOW_FULLSCREEN", internal,
                 "1: the window of the program before was full screen", "a window", words("0", "1"),
                 "", ""},
      SettingRow{OldWindowFd, "SLATE_OLD_WINDOW_FD", internal,
                 "the descriptor of the window system connection that holds the last window, "
                 "closed once the next program's first frame is shown",
                 "no window to let go of", whole(3, kIntMax), "", ""},
      SettingRow{WindowShownFd, "SLATE_WINDOW_SHOWN_FD", internal,
                 "the socket to signal once the next program's first frame is shown (the keeper "
                 "of the last window, or a benchmark)",
                 "nobody to tell", whole(3, kIntMax), "", ""},
  };
}();

constexpr bool settingsInOrder() {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    if (kSettings[i].id != static_cast<Setting>(i)) return false;
  }
  return true;
}
static_assert(settingsInOrder() &&
                  kSettings.size() == static_cast<std::size_t>(Setting::WindowShownFd) + 1,
              "kSettings holds one row for each Setting (WindowShownFd the last), in its order");

constexpr const SettingRow& settingRow(Setting id) {
  return kSettings[static_cast<std::size_t>(id)];
}

// The variable that holds a setting ("SLATE_SEED").
constexpr const char* settingName(Setting id) {
  return settingRow(id).name;
}

// The settings a configuration file (slate.conf, configuration_files.h) may
// also give, and the key each has there: a school's administrator sets the
// class folder once for every account.
struct ConfigurationKey {
  Setting id;
  std::string_view key;
};
inline constexpr std::array kConfigurationKeys{
    ConfigurationKey{Setting::ScoresDir, "class-folder"},
};

// The row of the setting that variable holds; nullptr for none.
constexpr const SettingRow* findSetting(std::string_view name) {
  for (const SettingRow& row : kSettings) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

}  // namespace slate

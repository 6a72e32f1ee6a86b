// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/headless/headless_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "common/platform/errors.h"
#include "common/platform/music.h"
#include "common/platform/screen.h"
#include "common/system/date_text.h"
#include "support/program_runner.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

HeadlessHost hostWithKeys(std::string_view script, double start_s = kDefaultClockStart_s) {
  HeadlessOptions options;
  options.keyScript = std::string(script);
  options.clockStart_s = start_s;
  return HeadlessHost(std::move(options));
}

// Given the script "a wait:2 b", the second key comes 2 virtual seconds after
// the first was taken, and only waiting moves the clock.
TEST(HeadlessClock, KeysComeWhenTheirWaitHasPassed) {
  HeadlessHost host = hostWithKeys("a wait:2 b");
  EXPECT_EQ(host.takeKey(), "a");
  // An empty string means that no key is ready yet; it doesn't use up the key that is still to
  // come.
  EXPECT_EQ(host.takeKey(), "");
  EXPECT_EQ(host.secondsSinceMidnight(), 36000);

  // The key is due at 36002, so this wait ends by its timeout at 36000.5. The sleep then reaches
  // 36001.5, and the endless wait has only the last half second to go.
  host.waitForKey(0.5);  // a timeout before the key is ready
  EXPECT_EQ(host.secondsSinceMidnight(), 36000.5);
  host.sleepFor(1);
  EXPECT_EQ(host.takeKey(), "");
  host.waitForKey(kForever_s);  // wakes exactly when the key is ready
  EXPECT_EQ(host.secondsSinceMidnight(), 36002);
  EXPECT_EQ(host.takeKey(), "b");

  host.waitForKey(1.25);  // script used up: the whole timeout passes
  EXPECT_EQ(host.secondsSinceMidnight(), 36003.25);
  // With no key left an endless wait could never finish, so it ends the run by an exception of its
  // own type.
  EXPECT_THROW(host.waitForKey(kForever_s), KeyScriptEnded);
}

TEST(HeadlessClock, AWaitCountsFromWhenThePreviousKeyWasTaken) {
  HeadlessHost host = hostWithKeys("a wait:1 b");
  // The first key is ready at 36000 but taken at 36005. The wait of 1 counts from the taking, so b
  // is due at 36006 and not at 36001.
  host.sleepFor(5);
  EXPECT_EQ(host.takeKey(), "a");
  EXPECT_EQ(host.takeKey(), "");
  host.waitForKey(kForever_s);
  EXPECT_EQ(host.secondsSinceMidnight(), 36006);
  // A key already waiting costs no time to wait for.
  HeadlessHost ready = hostWithKeys("x");
  ready.waitForKey(kForever_s);
  EXPECT_EQ(ready.secondsSinceMidnight(), 36000);
}

TEST(HeadlessClock, WrapsAtMidnightButTheTraceNeverGoesBack) {
  HeadlessHost host = hostWithKeys("", 86399);
  host.sleepFor(1.5);
  // 86399 + 1.5 is 86400.5. The time of day drops the full day of 86400 seconds and gives 0.5,
  // while the elapsed clock and the trace keep the whole sum.
  EXPECT_EQ(host.secondsSinceMidnight(), 0.5);
  EXPECT_EQ(host.elapsedClock_s(), 86400.5);
  // Leaving with an empty name ends the run and writes an "end" line; leaving with a program's
  // name writes a "chain" line instead.
  host.leaving("");
  EXPECT_THAT(host.traceText(), EndsWith("end t=86400.5\n"));
}

// Whatever the clock reaches is handed on to the next program, which takes
// no clock past the limit: the clock stops the run before it gets there.
TEST(HeadlessClock, NeverPassesTheLimitTheNextProgramTakes) {
  // One second of room is left and each wait below asks for more than that, so each of them has to
  // throw.
  const double nearLimit_s = kMaxSeconds - 1;
  const std::function<void(HeadlessHost&)> waits[] = {
      [](HeadlessHost& host) { host.waitForKey(kForever_s); },  // a key 2 s away
      [](HeadlessHost& host) { host.waitForKey(1.5); },
      [](HeadlessHost& host) { host.sleepFor(2); },
      [](HeadlessHost& host) { host.sleepFor(kForever_s); },
  };
  for (const auto& wait : waits) {
    HeadlessHost host = hostWithKeys("wait:2 a", nearLimit_s);
    EXPECT_THROW(wait(host), PlatformError);
    // The clock must still be within the limit after the exception: the check comes before the
    // clock is moved.
    EXPECT_LE(host.elapsedClock_s(), kMaxSeconds);
  }

  test::ScopedEnvironment env;
  for (const char* name : {"SLATE_KEYS", "SLATE_TRACE", "SLATE_SNAPSHOTS", "SLATE_SNAPSHOT_NEXT",
                           "SLATE_SEED", "SLATE_DATE"}) {
    env.set(name, std::nullopt);
  }
  env.set("SLATE_CLOCK", exactSeconds(nearLimit_s));
  HeadlessHost first(headlessOptionsFromEnvironment("menu1"));
  // This lands exactly on the limit, which is still allowed, and the next host must accept that
  // same value from SLATE_CLOCK.
  first.sleepFor(1);
  for (const auto& [name, value] : first.handOnForExec()) env.set(name, value);
  HeadlessHost next(headlessOptionsFromEnvironment("factpage"));
  EXPECT_EQ(next.elapsedClock_s(), kMaxSeconds);
}

TEST(HeadlessSnapshots, NumbersStopInsteadOfOverflowing) {
  test::ScratchFolder folder;
  HeadlessOptions options;
  options.keyScript = "a b";
  options.snapshotDir = folder.file("shots");
  options.nextSnapshot = 99'999'999;
  HeadlessHost host(std::move(options));
  Screen screen;
  host.attach(screen);
  host.takeKey();
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "shots/99999999.png"));
  EXPECT_THROW(host.takeKey(), PlatformError);
}

TEST(HeadlessClock, AProgramThatNeverWaitsIsStoppedInsteadOfSpinning) {
  // takeKey doesn't move the clock, so the key one second away would never come and this loop
  // would never end unless the host threw.
  HeadlessHost host = hostWithKeys("wait:1 a");
  EXPECT_THROW(
      for (;;) { host.takeKey(); }, PlatformError);
}

TEST(HeadlessTrace, RecordsScreensAndSoundsInTheirExactForms) {
  HeadlessOptions options;
  options.keyScript = "x wait:1.5 enter";
  HeadlessHost host(std::move(options));
  Screen screen;
  host.attach(screen);
  screen.locate(3, 5);
  screen.print("HELLO  ");
  screen.locate(25, 39);
  screen.print("Z");

  EXPECT_EQ(host.takeKey(), "x");
  host.beep();
  host.bell();
  host.playMusic("mb L8 n35", Tune{true, {{440, 0.25, 0.2}}});
  host.playMusic("mf l4 c d", Tune{false, {{262, 0.5, 0.4}, {0, 0.125, 0}}});  // foreground: waits
  host.waitForKey(kForever_s);
  screen.clear();
  EXPECT_EQ(host.takeKey(), "\r");
  host.leaving("");

  std::string blankRows;
  const std::string rowsWithText =
      "\n\n    HELLO\n" + std::string(21, '\n') + std::string(38, ' ') + "Z\n";
  for (int row = 0; row < 25; ++row) blankRows += "\n";
  EXPECT_EQ(host.traceText(), "screen t=36000\n" + rowsWithText +
                                  "beep t=36000\n"
                                  "bell t=36000\n"
                                  "music t=36000 \"mb L8 n35\"\n"
                                  "music t=36000 \"mf l4 c d\"\n"
                                  "screen t=36001.5\n" +
                                  blankRows + "screen t=36001.5\n" + blankRows + "end t=36001.5\n");
}

// Whatever a notice holds, its trace line is one line of printable text.
TEST(HeadlessTrace, ANoticeIsOneLineOfPrintableText) {
  HeadlessHost host{HeadlessOptions{}};
  host.notice("Saved as /tmp/Zo\xC3\xAB\n\xC2\x9B\xE2\x80\xAE.pdf");
  EXPECT_EQ(host.traceText(), "notice t=36000 Saved as /tmp/Zo\xC3\xAB\\x0A\\u009B\\u202E.pdf\n");
}

// With pauses traced, the screen is written as each pause or timed wait
// begins, so what was drawn before a wait and what after it can be told
// apart; a wait for a key alone, or no wait at all, adds nothing.
TEST(HeadlessTrace, PausesAreTracedAsTheyBeginOnlyWhenAsked) {
  const auto traceOf = [](bool tracePauses, const std::string& snapshots) {
    HeadlessOptions options;
    options.keyScript = "wait:3 x";
    options.tracePauses = tracePauses;
    options.snapshotDir = snapshots;
    HeadlessHost host(std::move(options));
    Screen screen;
    host.attach(screen);
    screen.print("A");
    host.sleepFor(1);
    screen.print("B");
    host.sleepFor(0);
    host.playMusic("mf l4 c", Tune{false, {{262, 0.5, 0.4}}});  // a tune that waits
    screen.print("C");
    host.waitForKey(0.25);
    host.waitForKey(kForever_s);
    EXPECT_EQ(host.takeKey(), "x");
    return host.traceText();
  };
  const auto screenAt = [](const std::string& t, const std::string& row1) {
    return "screen t=" + t + "\n" + row1 + "\n" + std::string(24, '\n');
  };
  test::ScratchFolder folder;
  EXPECT_EQ(traceOf(true, folder.file("shots")),
            screenAt("36000", "A") + "music t=36001 \"mf l4 c\"\n" + screenAt("36001", "AB") +
                screenAt("36001.5", "ABC") + screenAt("36003", "ABC"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "shots/0004.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "shots/0005.png"));
  EXPECT_EQ(traceOf(false, ""), "music t=36001 \"mf l4 c\"\n" + screenAt("36003", "ABC"));
}

TEST(HeadlessTrace, PausesAreTracedWhenTheSettingIsOne) {
  for (const auto& [value, traced] :
       {std::pair{"1", true}, std::pair{"0", false}, std::pair{"", false}}) {
    // A copy: clang 14 cannot capture a structured binding.
    const HeadlessOptions options =
        headlessOptionsFrom("quizzer", [setting = value](const char* name) {
          return std::string(name) == "SLATE_TRACE_PAUSES" ? setting : "";
        });
    EXPECT_EQ(options.tracePauses, traced) << "'" << value << "'";
  }
}

TEST(HeadlessTrace, AppendsToTheTraceFile) {
  test::ScratchFolder folder;
  const std::string path = folder.file("trace.txt");
  std::ofstream(path) << "earlier\n";
  {
    // The inner block destroys the host before the file is read, so the check doesn't depend on
    // when the trace is written out.
    HeadlessOptions options;
    options.tracePath = path;
    HeadlessHost host(std::move(options));
    host.beep();
  }
  EXPECT_EQ(test::readTextFile(path), "earlier\nbeep t=36000\n");

  HeadlessOptions unwritable;
  unwritable.tracePath = folder.file("no/such/folder/trace.txt");
  try {
    HeadlessHost host(std::move(unwritable));
    ADD_FAILURE() << "opened a trace in a missing folder";
  } catch (const PlatformError& error) {
    EXPECT_THAT(error.what(), HasSubstr("no/such/folder/trace.txt"));
  }
}

struct Png {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<std::uint8_t> rgb;
};

// A file that can't be opened gives width 0 and no pixels; one that breaks off while being read
// keeps its size but has its pixels emptied. Callers must check the sizes before they index rgb.
Png readPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  Png png;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return png;
  // Set after the read has begun, because libpng fills in the file's own format there. Asking for
  // RGB makes it convert to three bytes a pixel whatever the file holds.
  image.format = PNG_FORMAT_RGB;
  png.width = image.width;
  png.height = image.height;
  png.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) png.rgb.clear();
  return png;
}

TEST(HeadlessSnapshots, WritesNumberedPngsOfTheScreenInThePalette) {
  test::ScratchFolder folder;
  HeadlessOptions options;
  options.keyScript = "a b";
  options.snapshotDir = folder.file("shots/new");  // made when missing
  options.nextSnapshot = 7;
  HeadlessHost host(std::move(options));
  Screen screen;
  host.attach(screen);
  screen.fillBox(10, 20, 12, 21, 1);
  screen.fillBox(319, 199, 319, 199, 2);
  screen.fillBox(0, 199, 0, 199, 3);

  host.takeKey();
  host.takeKey();
  host.leaving("");

  for (const char* name : {"0007.png", "0008.png", "0009.png"}) {
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "shots/new" / name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "shots/new/0010.png"));
  const Png png = readPng(folder.file("shots/new/0007.png"));
  ASSERT_EQ(png.width, 320u);
  ASSERT_EQ(png.height, 200u);
  ASSERT_EQ(png.rgb.size(), 320u * 200u * 3u);
  const auto colourAt = [&](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 3;
    return std::array<int, 3>{png.rgb[at], png.rgb[at + 1], png.rgb[at + 2]};
  };
  // Black, cyan, magenta, white.
  const std::array<int, 3> black{0, 0, 0}, cyan{0x55, 0xFF, 0xFF}, magenta{0xFF, 0x55, 0xFF},
      white{0xFF, 0xFF, 0xFF};
  const std::pair<std::array<int, 2>, std::array<int, 3>> expected[] = {
      {{0, 0}, black},   {{10, 20}, cyan},      {{12, 21}, cyan},
      {{13, 21}, black}, {{319, 199}, magenta}, {{0, 199}, white}};
  for (const auto& [point, rgb] : expected) {
    EXPECT_EQ(colourAt(point[0], point[1]), rgb) << point[0] << "," << point[1];
  }
}

// A chain hands on the unread keys, the clock and the snapshot number, so the
// next program carries on where this one stopped.
TEST(HeadlessChain, HandsTheRestOfTheScriptAndTheClockOn) {
  test::ScratchFolder folder;
  // The trace has a folder of its own so that the count at the end finds nothing but the key
  // script in the other one.
  test::ScratchFolder traceFolder;
  test::ScopedEnvironment env;
  const std::string keys = folder.file("keys");
  std::ofstream(keys) << "a wait:3 b\nc";
  env.set("SLATE_KEYS", keys);
  env.set("SLATE_TRACE", traceFolder.file("trace"));
  for (const char* name :
       {"SLATE_CLOCK", "SLATE_SNAPSHOT_NEXT", "SLATE_SEED", "SLATE_DATE", "SLATE_SNAPSHOTS"}) {
    env.set(name, std::nullopt);
  }
  {
    HeadlessHost first(headlessOptionsFromEnvironment("menu1"));
    EXPECT_EQ(first.takeKey(), "a");
    // One of b's three seconds passes here, so the script is handed on with wait:2 and the clock
    // as 36001.
    first.sleepFor(1);
    first.leaving("factpage");
    EXPECT_THAT(test::readTextFile(traceFolder.file("trace")),
                EndsWith("chain t=36001 factpage\n"));
    const HandOnSettings handOn = first.handOnForExec();
    // No snapshot folder is set, so no number was used up and the next is still 1.
    EXPECT_EQ(handOn, (HandOnSettings{{"SLATE_CLOCK", "36001"}, {"SLATE_SNAPSHOT_NEXT", "1"}}));
    for (const auto& [name, value] : handOn) env.set(name, value);
  }
  EXPECT_EQ(test::readTextFile(keys), "wait:2 b c\n");

  HeadlessHost second(headlessOptionsFromEnvironment("factpage"));
  EXPECT_EQ(second.secondsSinceMidnight(), 36001);
  // b isn't ready at once: the two seconds left over are counted from the start of the second
  // host.
  EXPECT_EQ(second.takeKey(), "");
  second.waitForKey(kForever_s);
  EXPECT_EQ(second.secondsSinceMidnight(), 36003);
  EXPECT_EQ(second.takeKey(), "b");
  EXPECT_EQ(second.keysLeft(), 1u);
  second.leaving("menu1");
  second.handOnForExec();
  EXPECT_EQ(test::readTextFile(keys), "c\n");
  // No temporary file of the rewrite is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// The script is the user's file: a link to it stays a link, and one its
// owner made read-only is refused rather than replaced.
TEST(HeadlessChain, TheScriptIsRewrittenInPlaceOrNotAtAll) {
  test::ScratchFolder folder;
  test::ScopedEnvironment env;
  for (const char* name : {"SLATE_CLOCK", "SLATE_SNAPSHOT_NEXT", "SLATE_SEED", "SLATE_DATE",
                           "SLATE_TRACE", "SLATE_SNAPSHOTS"}) {
    env.set(name, std::nullopt);
  }
  const std::string script = folder.file("script");
  const std::string link = folder.file("keys");
  std::ofstream(script) << "a b";
  // Replacing the file by renaming a new one over this path would turn the link into a plain file;
  // the text has to be written through it.
  std::filesystem::create_symlink(script, link);
  env.set("SLATE_KEYS", link);
  {
    HeadlessHost host(headlessOptionsFromEnvironment("menu1"));
    host.takeKey();
    host.handOnForExec();
  }
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(test::readTextFile(script), "b\n");

  std::filesystem::permissions(script, std::filesystem::perms::owner_read);
  HeadlessHost host(headlessOptionsFromEnvironment("menu1"));
  EXPECT_THROW(host.handOnForExec(), PlatformError);
  EXPECT_EQ(test::readTextFile(script), "b\n");
  // The script and its link are all there is: the refused rewrite leaves no extra file either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST(HeadlessChain, ClockValuesPastMidnightAreTakenBack) {
  test::ScopedEnvironment env;
  env.set("SLATE_KEYS", std::nullopt);
  // 86460.25 is one day and 60.25 seconds. The time of day starts again after midnight, but the
  // elapsed clock keeps the day.
  env.set("SLATE_CLOCK", "86460.25");
  HeadlessHost host(headlessOptionsFromEnvironment("menu1"));
  EXPECT_EQ(host.secondsSinceMidnight(), 60.25);
  EXPECT_EQ(host.elapsedClock_s(), 86460.25);
}

TEST(HeadlessEnvironment, SeedAndDateComeFromTheEnvironment) {
  test::ScopedEnvironment env;
  env.set("SLATE_KEYS", std::nullopt);
  env.set("SLATE_CLOCK", std::nullopt);
  // The largest seed that fits 32 bits; one more is refused in the table of bad settings below.
  env.set("SLATE_SEED", "4294967295");
  env.set("SLATE_DATE", "1 Jan 1990");
  HeadlessHost host(headlessOptionsFromEnvironment("gridpage"));
  EXPECT_EQ(host.fixedSeed(), 4294967295u);
  EXPECT_EQ(host.dateText(), "1 Jan 1990");

  env.set("SLATE_SEED", std::nullopt);
  env.set("SLATE_DATE", std::nullopt);
  HeadlessHost plain(headlessOptionsFromEnvironment("gridpage"));
  EXPECT_EQ(plain.fixedSeed(), std::nullopt);
  // Without the setting the date isn't known beforehand, so only its form can be checked.
  EXPECT_THAT(plain.dateText(), ::testing::MatchesRegex("[1-9][0-9]? [A-Z][a-z][a-z] [0-9]{4}"));
}

TEST(DateText, DayWithoutLeadingZeroMonthAndYear) {
  EXPECT_EQ(dateText(2026, 12, 20), "20 Dec 2026");
  EXPECT_EQ(dateText(1990, 1, 1), "1 Jan 1990");
  EXPECT_EQ(dateText(2024, 9, 30), "30 Sep 2024");
}

TEST(DateText, ReadsBackOnlyItsOwnForm) {
  EXPECT_EQ(parseDateText("20 Dec 2026"), (LocalTime{2026, 12, 20, 0, 0, 0}));
  EXPECT_EQ(parseDateText("1 Jan 1990"), (LocalTime{1990, 1, 1, 0, 0, 0}));
  // A lenient reader would let some of these pass, such as the tab in place of a space or the x
  // after the year.
  for (const char* other : {"", "Wednesday 20 December", "20\tDec 2026", "32 Dec 2026",
                            "0 Dec 2026", "20 dec 2026", "20 Dec", "20 Dec 2026x", "-1 Dec 2026"}) {
    EXPECT_EQ(parseDateText(other), std::nullopt) << other;
  }
}

TEST(HeadlessEnvironment, LocalTimeIsTheDateSettingAndTheVirtualClock) {
  HeadlessOptions options;
  options.date = "20 Dec 2026";
  // 36000 + 900 + 30.75 is 36930.75, which is 10:15:30; the fraction is dropped and not rounded
  // up.
  options.clockStart_s = 36000 + 15 * 60 + 30.75;
  HeadlessHost host(std::move(options));
  EXPECT_EQ(host.localTime(), (LocalTime{2026, 12, 20, 10, 15, 30}));
  host.sleepFor(3600);
  EXPECT_EQ(host.localTime().hour, 11);
}

TEST(HeadlessEnvironment, RefusesBadSettingsNamingThem) {
  struct Case {
    const char* variable;
    const char* value;
    const char* named;
  };
  const Case cases[] = {
      {"SLATE_SEED", "-1", "SLATE_SEED"},
      {"SLATE_SEED", "12x", "SLATE_SEED"},
      {"SLATE_SEED", "4294967296", "SLATE_SEED"},
      {"SLATE_CLOCK", "ten", "SLATE_CLOCK"},
      {"SLATE_CLOCK", "-5", "SLATE_CLOCK"},
      // So large that adding a second no longer moves it: every pause would hang.
      {"SLATE_CLOCK", "100000000000000000000", "SLATE_CLOCK"},
      {"SLATE_DATE", "Wednesday 20 December", "SLATE_DATE"},
      {"SLATE_DATE", "20\tDec", "SLATE_DATE"},
      {"SLATE_SNAPSHOT_NEXT", "0", "SLATE_SNAPSHOT_NEXT"},
      {"SLATE_SNAPSHOT_NEXT", "2147483647", "SLATE_SNAPSHOT_NEXT"},
      {"SLATE_TRACE_PAUSES", "yes", "SLATE_TRACE_PAUSES"},
      {"SLATE_KEYS", "/no/such/keys", "key script /no/such/keys:"},
      // A folder reads as no keys at all unless it is refused.
      {"SLATE_KEYS", "/", "key script /: not a regular file"},
  };
  for (const Case& c : cases) {
    // Each case starts with these settings removed, so the one that is set is the only one of them
    // that can be refused.
    test::ScopedEnvironment env;
    for (const char* name : {"SLATE_KEYS", "SLATE_SEED", "SLATE_CLOCK", "SLATE_DATE",
                             "SLATE_SNAPSHOT_NEXT", "SLATE_TRACE_PAUSES"}) {
      env.set(name, std::nullopt);
    }
    env.set(c.variable, c.value);
    try {
      headlessOptionsFromEnvironment("quizzer");
      ADD_FAILURE() << c.variable << "=" << c.value << " was taken";
    } catch (const PlatformError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.named)) << c.value;
    }
  }
}

}  // namespace
}  // namespace slate

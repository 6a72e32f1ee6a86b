// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop host in this process, on SDL's window-less video driver and its
// disk audio driver: what the program gets from the window and the speaker.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/hosts/sdl/sdl_desktop_host.h"
#include "common/platform/errors.h"
#include "common/platform/music.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"
#include "support/sound_bursts.h"

namespace slate::sdl {
namespace {

class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set("SDL_VIDEODRIVER", "dummy");
    set("SDL_AUDIODRIVER", "disk");
    set("SDL_DISKAUDIOFILE", folder_.file("speaker.raw"));
  }
  void TearDown() override { host_.reset(); }
  void set(const std::string& name, const std::string& value) { environment_.set(name, value); }
  SdlDesktopHost& host(HostSettings settings = {}) {
    host_.reset();  // one SDL at a time
    host_ = std::make_unique<SdlDesktopHost>("sdltest", std::move(settings));
    return *host_;
  }
  static void push(const SDL_Event& event) {
    ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1);
  }
  static void pushKey(SDL_Keycode keycode, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = keycode;
    event.key.keysym.mod = modifiers;
    push(event);
  }
  static void pushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    push(event);
  }
  static void pushClose() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    push(event);
  }
  std::vector<std::int16_t> speakerSamples() {
    host_.reset();  // closes the device, so the file is complete
    std::ifstream in(folder_.file("speaker.raw"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  test::ScratchFolder folder_;
  test::ScopedEnvironment environment_;  // put back after the host has gone
  // Declared after folder_, so it is destroyed before the folder its speaker file lies in.
  std::unique_ptr<SdlDesktopHost> host_;
};

TEST_F(DesktopHostTest, KeysArriveInOrderAndFullScreenKeysStayWithTheHost) {
  SdlDesktopHost& h = host();
  pushText("A");
  // Neither F11 nor Alt+Enter may reach the program: the reads below go from "A" straight to the
  // up arrow. Enter without Alt does arrive, as "\r".
  pushKey(SDLK_F11);
  pushKey(SDLK_RETURN, KMOD_LALT);
  pushKey(SDLK_UP);
  pushText("\xC3\xA9");
  pushKey(SDLK_RETURN);
  EXPECT_EQ(h.takeKey(), "A");
  // The length is given because the key starts with a zero byte, at which a plain literal would
  // end.
  EXPECT_EQ(h.takeKey(), std::string("\0H", 2));
  // The two UTF-8 bytes of e acute arrive as one byte, 0x82, its place in code page 437.
  EXPECT_EQ(h.takeKey(), "\x82");
  EXPECT_EQ(h.takeKey(), "\r");
  EXPECT_EQ(h.takeKey(), "");
}

TEST_F(DesktopHostTest, KeysTypedDuringASleepWaitForTheNextRead) {
  SdlDesktopHost& h = host();
  pushText("7");
  // Even a sleep of no length may take events off SDL's queue; the key must be kept for takeKey.
  h.sleepFor(0);
  h.waitForKey(kForever_s);  // returns at once: a key waits
  EXPECT_EQ(h.takeKey(), "7");
}

TEST_F(DesktopHostTest, ClosingTheWindowEndsTheProgramFromAnyWait) {
  for (int call = 0; call < 3; ++call) {
    // A fresh host for each call, since the close has ended the one before.
    SdlDesktopHost& h = host();
    pushClose();
    try {
      if (call == 0) h.waitForKey(kForever_s);
      if (call == 1) h.sleepFor(kForever_s);
      // takeKey does not wait, yet it must notice the close too instead of returning an empty key.
      if (call == 2) (void)h.takeKey();
      // Reached only when the call returned instead of throwing.
      ADD_FAILURE() << "call " << call << " did not end the program";
    } catch (const EndRequest& end) {
      EXPECT_EQ(end.status, 0);
      EXPECT_EQ(end.message, "");
    }
    h.leaving("");  // the runner's end after a close does not wait again
  }
}

TEST_F(DesktopHostTest, TheClockIsLocalTimeOfDay) {
  SdlDesktopHost& h = host();
  const double seconds = h.secondsSinceMidnight();
  EXPECT_GE(seconds, 0);
  // A day has 86400 seconds; the bound also admits a leap second, 23:59:60.
  EXPECT_LT(seconds, 86401);
  EXPECT_LE(h.dateText().size(), 11u);
  EXPECT_EQ(h.fixedSeed(), std::nullopt);
  HostSettings seeded;
  seeded.seed = 9;
  // This call destroys the first host, so h must not be used from here on.
  EXPECT_EQ(host(seeded).fixedSeed(), 9u);
}

using slate::test::Burst;
using slate::test::bursts;

// Note 46 is the A of 440 Hz and twelve notes make an octave: note 40 is six below, 440 / sqrt(2),
// about 311.1 Hz.
double equalTemperament_hz(int note) {
  return 440.0 * std::pow(2.0, (note - 46) / 12.0);
}

TEST_F(DesktopHostTest, ABackgroundTuneReachesTheSpeakerAtItsPitchesAndLengths) {
  SdlDesktopHost& h = host();
  MusicParser parser;
  const Tune tune = parser.parse("mb L30 n35n40n45");
  ASSERT_TRUE(tune.background);

  h.playMusic("mb L30 n35n40n45", tune);
  h.leaving("");  // an end lets the queued tune finish

  const auto found = bursts(speakerSamples(), 44100);
  ASSERT_EQ(found.size(), 3u);
  // L30 at tempo 120: 1/15 s a note, 7/8 of it sounding.
  const double sounding_samples = 44100.0 / 15 * 7 / 8;
  const int notes[] = {35, 40, 45};
  for (std::size_t n = 0; n < 3; ++n) {
    EXPECT_NEAR(static_cast<double>(found[n].length), sounding_samples, 2) << n;
    EXPECT_NEAR(found[n].frequency_hz, equalTemperament_hz(notes[n]), 0.5) << n;
    if (n > 0) {
      EXPECT_NEAR(static_cast<double>(found[n].start - found[n - 1].start), 44100.0 / 15, 2) << n;
    }
  }
}

TEST_F(DesktopHostTest, ABackgroundTuneReturnsAtOnce) {
  SdlDesktopHost& h = host();
  MusicParser parser;
  // Two seconds of music: returning before it is half over can only mean
  // the call did not wait for it, however slow the machine. Ending without
  // leaving cuts the tune.
  const Tune tune = parser.parse("mb L1 n35");
  const auto start = std::chrono::steady_clock::now();
  h.playMusic("mb L1 n35", tune);
  // The limit is 1 s, half of the tune's two.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            tune.duration_s() / 2);
}

TEST_F(DesktopHostTest, AForegroundTuneReturnsOnlyOnceItHasPlayed) {
  SdlDesktopHost& h = host();
  MusicParser parser;
  const Tune tune = parser.parse("mf L8 n46");
  const auto start = std::chrono::steady_clock::now();
  h.playMusic("mf L8 n46", tune);
  const double call_s =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // An eighth note at tempo 120 is 0.25 s. Only a lower bound is checked, as a slow machine can
  // make the call longer but never shorter.
  EXPECT_GE(call_s, tune.duration_s());

  // No leaving() is needed before this: the foreground tune has already played when playMusic
  // returns.
  const auto found = bursts(speakerSamples(), 44100);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].frequency_hz, 440, 2.0);
}

TEST_F(DesktopHostTest, VolumeZeroOpensNoDeviceButAForegroundTuneStillTakesItsTime) {
  HostSettings silent;
  silent.volume_percent = 0;
  SdlDesktopHost& h = host(silent);
  h.beep();
  MusicParser parser;
  const Tune tune = parser.parse("mf L16 n46");
  const auto start = std::chrono::steady_clock::now();
  h.playMusic("mf L16 n46", tune);
  EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            tune.duration_s());
  // Zero means SDL's audio part is not running, even after a beep and a tune.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

int threads() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                        std::filesystem::directory_iterator()));
}

// A program waiting for a key with no time limit is woken for the quiet
// time's end, and the device closes then (its thread goes): nothing but a
// key is needed.
TEST_F(DesktopHostTest, AQuietDeviceClosesWhileTheProgramWaitsForAKey) {
  set("SDL_AUDIODRIVER", "dummy");
  SdlDesktopHost& h = host();
  const int alone = threads();
  h.beep();
  ASSERT_GT(threads(), alone);
  // Types a key once the device has gone, or after far longer than the
  // quiet time, so the wait ends either way.
  bool closed = false;
  std::thread watcher([&closed, alone] {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!closed && std::chrono::steady_clock::now() < limit) {
      SDL_Delay(5);
      closed = threads() == alone + 1;  // this thread's own
    }
    pushText("k");
  });
  h.waitForKey(kForever_s);
  watcher.join();
  EXPECT_TRUE(closed) << "the device was still open long after the quiet time (" << kQuietClose_s
                      << " s)";
  EXPECT_EQ(h.takeKey(), "k");
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(DesktopHostTest, WithoutASoundDeviceItPlaysSilentlyWithOneLine) {
  // A driver that is not there, and ALSA asked for a card that is not there
  // (which makes the library itself write lines of its own).
  for (const char* driver : {"nosuchdriver", "alsa"}) {
    set("SDL_AUDIODRIVER", driver);
    set("AUDIODEV", "hw:63");
    // A new host for each driver, so each has its own single line to say. The capture starts after
    // it is made and sees only what the sounds cause.
    SdlDesktopHost& h = host();
    testing::internal::CaptureStderr();
    h.beep();
    h.bell();
    h.playMusic("mb n46", MusicParser().parse("mb n46"));
    const std::string said = testing::internal::GetCapturedStderr();
    // Three sounds, one line: the failure is told once, and lines from the ALSA library itself
    // would raise the count.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << driver << ": " << said;
    // The line opens with the program name given to the host in host().
    EXPECT_NE(said.find("sdltest: "), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace slate::sdl

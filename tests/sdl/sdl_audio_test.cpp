// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device's life: it closes once it has been quiet for a while (no
// audio thread left) and opens again for the next tune, which arrives whole;
// and where no device can be, nothing is asked of the sound libraries.
#include "common/hosts/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/hosts/sdl/sound_probe.h"
#include "support/scratch_folder.h"
#include "support/sound_bursts.h"

namespace slate::sdl {
namespace {

int threads() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                        std::filesystem::directory_iterator()));
}

// A joined thread can stay listed for a moment: the kernel wakes the thread
// that joins it before it takes the ended one off the list. The count once
// it is expected, or as it stands after a second.
int threadsOnceSettledAt(int expected) {
  int now = threads();
  for (int check = 0; check < 1000 && now != expected; ++check) {
    SDL_Delay(1);
    now = threads();
  }
  return now;
}

std::vector<std::int16_t> samplesIn(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

TEST(SdlAudio, ClosesAfterTheQuietTimeAndALaterTuneArrivesWhole) {
  test::ScratchFolder folder;
  const std::string speaker = folder.file("speaker.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", speaker.c_str(), 1);
  const int alone = threads();
  {
    SdlAudio audio("sdltest", 100, false);
    const std::vector<Note> note = {{440, 1.0 / 15, 7.0 / 120}};
    ASSERT_TRUE(audio.play(note, 100.0));
    EXPECT_TRUE(audio.isOpen());
    EXPECT_GT(threads(), alone);
    // Open while it plays and for the quiet time after.
    audio.closeIfQuiet(101.0);
    EXPECT_TRUE(audio.isOpen());
    // Two seconds after the note (1/15 s) and the device's buffer (1024
    // samples) have played.
    EXPECT_GE(audio.closesAt_s(), 102.0);
    EXPECT_LE(audio.closesAt_s(), 102.0 + 1.0 / 15 + 1024.0 / 44100 + 1e-6);

    // Once what was queued has played out, the quiet time's end closes it.
    for (int check = 0; check < 10000 && audio.remaining_s() > 0; ++check) SDL_Delay(1);
    audio.closeIfQuiet(audio.closesAt_s());
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(threadsOnceSettledAt(alone), alone);

    // The next tune opens it again; the device starts with it queued.
    const std::vector<Note> tune = {{440, 1.0 / 15, 7.0 / 120}, {880, 1.0 / 15, 7.0 / 120}};
    ASSERT_TRUE(audio.play(tune, 200.0));
    for (int check = 0; check < 10000 && audio.remaining_s() > 0; ++check) SDL_Delay(1);
  }
  const auto found = test::bursts(samplesIn(speaker), 44100);
  ASSERT_EQ(found.size(), 2u);
  for (std::size_t n = 0; n < 2; ++n) {
    EXPECT_NEAR(static_cast<double>(found[n].length), 44100.0 / 15 * 7 / 8, 2) << n;
    EXPECT_NEAR(found[n].frequency_hz, n == 0 ? 440.0 : 880.0, 2) << n;
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

TEST(SdlAudio, ADeviceAnEarlierProgramFoundMissingIsNotLookedForOrReported) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio("sdltest", 100, true);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(audio.play(std::vector<Note>{{440, 0.1, 1}}, 0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(audio.takeNotice(), "");
  EXPECT_TRUE(audio.missing());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  unsetenv("SDL_AUDIODRIVER");
}

struct ProbeCase {
  const char* name;
  std::map<std::string, std::string> env;
  std::set<std::string> paths;
  bool possible;
  const char* driver;
};

class SoundProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(SoundProbeTest, FindsWhereADeviceCanBe) {
  const ProbeCase& c = GetParam();
  const SoundProbe probe = probeSound(
      [&c](const char* name) -> const char* {
        const auto found = c.env.find(name);
        return found == c.env.end() ? nullptr : found->second.c_str();
      },
      [&c](const std::string& path) { return c.paths.count(path) > 0; });
  EXPECT_EQ(probe.possible, c.possible);
  EXPECT_EQ(probe.driver, c.driver);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, SoundProbeTest,
    ::testing::Values(
        ProbeCase{
            "Nothing", {{"HOME", "/home/p"}, {"XDG_RUNTIME_DIR", "/run/user/1"}}, {}, false, ""},
        ProbeCase{"DriverNamed", {{"SDL_AUDIODRIVER", "disk"}}, {}, true, ""},
        ProbeCase{"PulseSocket",
                  {{"XDG_RUNTIME_DIR", "/run/user/1"}},
                  {"/run/user/1/pulse/native", "/dev/snd/pcmC0D0p"},
                  true,
                  ""},
        ProbeCase{"PipewireSocket", {{"XDG_RUNTIME_DIR", "/r"}}, {"/r/pipewire-0"}, true, ""},
        ProbeCase{"RemoteServer", {{"PULSE_SERVER", "tcp:host"}}, {}, true, ""},
        ProbeCase{"CardOnly", {}, {"/dev/snd/pcmC1D3p"}, true, "alsa"},
        ProbeCase{"CaptureOnly", {}, {"/dev/snd/pcmC0D0c"}, false, ""},
        ProbeCase{"OwnAlsaSetting", {{"HOME", "/home/p"}}, {"/home/p/.asoundrc"}, true, "alsa"}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace slate::sdl

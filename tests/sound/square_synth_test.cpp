// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sound/square_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "support/sound_bursts.h"

namespace slate::sound {
namespace {

constexpr SynthFormat kFormat{8000, 1000, 0.002};

using slate::test::Burst;
using slate::test::bursts;

TEST(SquareSynth, NotesSoundForTheirLengthAtTheirPitchThenFallSilent) {
  // Two staccato notes, a rest, a legato note.
  const std::vector<Note> notes = {
      {440, 0.1, 0.075}, {220, 0.05, 0.04375}, {0, 0.1, 0.1}, {880, 0.2, 0.2}};
  std::vector<std::int16_t> samples;
  appendNotes(samples, notes, kFormat);

  EXPECT_EQ(samples.size(), 0.45 * 8000);
  const auto found = bursts(samples, 8000);
  ASSERT_EQ(found.size(), 3u);
  const Burst expected[] = {{0, 600, 440}, {800, 350, 220}, {2000, 1600, 880}};
  for (std::size_t n = 0; n < 3; ++n) {
    EXPECT_EQ(found[n].start, expected[n].start) << n;
    EXPECT_EQ(found[n].length, expected[n].length) << n;
    EXPECT_NEAR(found[n].frequency_hz, expected[n].frequency_hz, expected[n].frequency_hz * 0.02)
        << n;
  }
}

TEST(SquareSynth, EdgesFadeSoThereAreNoClicks) {
  std::vector<std::int16_t> samples;
  const Note note{500, 0.1, 0.1};
  appendNotes(samples, std::span(&note, 1), kFormat);
  const std::size_t ramp = 16;  // 2 ms at 8000 Hz
  EXPECT_LT(std::abs(samples.front()), 100);
  EXPECT_LT(std::abs(samples.back()), 100);
  for (std::size_t i = 1; i < ramp; ++i) {
    EXPECT_GT(std::abs(samples[i]), std::abs(samples[i - 1])) << i;
  }
  EXPECT_EQ(std::abs(samples[samples.size() / 2]), 1000);
}

TEST(SquareSynth, ManyShortNotesKeepTheirTimeWithoutDrift) {
  // 1/30 of a second is no whole number of samples at 44100 Hz.
  std::vector<Note> notes(300, Note{440, 1.0 / 30, 1.0 / 30 * 7 / 8});
  std::vector<std::int16_t> samples;
  appendNotes(samples, notes, {44100, 1000, 0.002});
  EXPECT_EQ(samples.size(), 441000u);
  const auto found = bursts(samples, 44100);
  ASSERT_EQ(found.size(), 300u);
  EXPECT_EQ(found.back().start, std::size_t(std::llround(299.0 / 30 * 44100)));
}

TEST(SquareSynth, AppendingKeepsWhatIsQueued) {
  std::vector<std::int16_t> samples(10, 7);
  const Note beep = beepNote();
  appendNotes(samples, std::span(&beep, 1), kFormat);
  EXPECT_EQ(samples.size(), 10u + 2000u);
  EXPECT_EQ(samples[9], 7);
  const auto found = bursts(samples, 8000);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].length, 10u + 2000u);  // the queued samples are not silent either
  EXPECT_NEAR(beep.frequency_hz, 800, 1e-9);
  EXPECT_LT(bellNote().duration_s, beep.duration_s);
}

}  // namespace
}  // namespace slate::sound

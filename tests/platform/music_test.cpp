// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/music.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "common/platform/errors.h"

namespace slate {
namespace {

constexpr double kTolerance = 1e-9;

// Tempo counts quarter notes a minute, so 120 gives 0.5 s. A length L is then 4 / L of this.
double quarter_s(int tempo) {
  return 60.0 / tempo;
}

TEST(NoteFrequencyTest, EqualTemperamentAroundConcertA) {
  // Numbers are a semitone apart and 46 is 440 Hz, so 12 steps down or up, to 34 or 58, halve or
  // double it.
  EXPECT_NEAR(noteFrequency_hz(46), 440.0, kTolerance);
  EXPECT_NEAR(noteFrequency_hz(34), 220.0, kTolerance);
  EXPECT_NEAR(noteFrequency_hz(58), 880.0, kTolerance);
  EXPECT_NEAR(noteFrequency_hz(37), 261.6255653, 1e-6);  // middle C
  EXPECT_NEAR(noteFrequency_hz(47) / noteFrequency_hz(46), std::pow(2.0, 1.0 / 12), kTolerance);
}

TEST(MusicParserTest, BackgroundNotesByNumber) {
  MusicParser parser;
  // At the default tempo L30 lasts 4 / 30 of 0.5 s, about 0.067 s, of which the normal style
  // sounds 7/8, about 0.058 s. Mixed case and missing blanks must not matter.
  const Tune tune = parser.parse("mb L30 n35n40n45");
  EXPECT_TRUE(tune.background);
  ASSERT_EQ(tune.notes.size(), 3u);
  const int numbers[] = {35, 40, 45};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(tune.notes[i].frequency_hz, noteFrequency_hz(numbers[i]), kTolerance);
    EXPECT_NEAR(tune.notes[i].duration_s, 4.0 / 30 * 0.5, kTolerance);
    EXPECT_NEAR(tune.notes[i].sounding_s, 4.0 / 30 * 0.5 * 7 / 8, kTolerance);
  }
  EXPECT_NEAR(tune.duration_s(), 3 * 4.0 / 30 * 0.5, kTolerance);
}

// One note (or rest) from a fresh parser.
struct NoteCase {
  const char* music;
  int note;  // 0 for a rest
  double duration_s;
  double sounding_share;  // of the duration
};

class SingleNote : public testing::TestWithParam<NoteCase> {};

TEST_P(SingleNote, HasItsPitchAndLength) {
  const NoteCase& c = GetParam();
  MusicParser parser;
  const Tune tune = parser.parse(c.music);
  ASSERT_EQ(tune.notes.size(), 1u) << c.music;
  const Note& note = tune.notes[0];
  // A rest has frequency 0, so noteFrequency_hz is asked for real notes only.
  EXPECT_NEAR(note.frequency_hz, c.note == 0 ? 0.0 : noteFrequency_hz(c.note), kTolerance)
      << c.music;
  EXPECT_NEAR(note.duration_s, c.duration_s, kTolerance) << c.music;
  EXPECT_NEAR(note.sounding_s, c.duration_s * c.sounding_share, kTolerance) << c.music;
}

const NoteCase kNotes[] = {
    // Defaults: octave 4, quarter notes, tempo 120, normal style.
    {"c", 49, quarter_s(120), 7.0 / 8},
    {"O3 C", 37, quarter_s(120), 7.0 / 8},
    {"o3a", 46, quarter_s(120), 7.0 / 8},
    {"O0C", 1, quarter_s(120), 7.0 / 8},
    {"O6B", 84, quarter_s(120), 7.0 / 8},
    {"O3 C#", 38, quarter_s(120), 7.0 / 8},
    {"O3 C+", 38, quarter_s(120), 7.0 / 8},
    {"O3 D-", 38, quarter_s(120), 7.0 / 8},
    {"O3 E", 41, quarter_s(120), 7.0 / 8},
    {"O3 F", 42, quarter_s(120), 7.0 / 8},
    {"O3 G", 44, quarter_s(120), 7.0 / 8},
    {"O3 B", 48, quarter_s(120), 7.0 / 8},
    {"O3 >C", 49, quarter_s(120), 7.0 / 8},
    {"O3 <C", 25, quarter_s(120), 7.0 / 8},
    {"O0 <C", 1, quarter_s(120), 7.0 / 8},  // octave stays within 0..6
    {"O6 >B", 84, quarter_s(120), 7.0 / 8},
    {"N0", 0, quarter_s(120), 0},
    {"N84", 84, quarter_s(120), 7.0 / 8},
    {"L8 N46", 46, quarter_s(120) / 2, 7.0 / 8},
    {"L1 N46", 46, 4 * quarter_s(120), 7.0 / 8},
    {"L64 N46", 46, quarter_s(120) / 16, 7.0 / 8},
    {"A16", 58, quarter_s(120) / 4, 7.0 / 8},
    {"A#2", 59, 2 * quarter_s(120), 7.0 / 8},
    {"T60 N46", 46, quarter_s(60), 7.0 / 8},
    {"T255 N46", 46, quarter_s(255), 7.0 / 8},
    {"T32 L2 N46", 46, 2 * quarter_s(32), 7.0 / 8},
    {"N46.", 46, 1.5 * quarter_s(120), 7.0 / 8},
    {"A..", 58, 2.25 * quarter_s(120), 7.0 / 8},
    {"A8.", 58, 0.75 * quarter_s(120), 7.0 / 8},
    {"P4", 0, quarter_s(120), 0},
    {"P8.", 0, 0.75 * quarter_s(120), 0},
    {"ML N46", 46, quarter_s(120), 1.0},
    {"MS N46", 46, quarter_s(120), 3.0 / 4},
    {"ML MN N46", 46, quarter_s(120), 7.0 / 8},
    {" m l  t 60  n 46 ", 46, quarter_s(60), 1.0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SingleNote, testing::ValuesIn(kNotes));

TEST(MusicParserTest, SettingsCarryOverFromOneStringToTheNext) {
  MusicParser parser;
  // Settings alone give no notes but stay in the parser. The C below is therefore note 24 + 1 = 25
  // and lasts an eighth at tempo 60, 0.5 s, of which MS sounds 0.375 s.
  EXPECT_TRUE(parser.parse("MB T60 L8 O2 MS").notes.empty());
  const Tune tune = parser.parse("C");
  EXPECT_TRUE(tune.background);
  ASSERT_EQ(tune.notes.size(), 1u);
  EXPECT_NEAR(tune.notes[0].frequency_hz, noteFrequency_hz(25), kTolerance);
  EXPECT_NEAR(tune.notes[0].duration_s, quarter_s(60) / 2, kTolerance);
  EXPECT_NEAR(tune.notes[0].sounding_s, quarter_s(60) / 2 * 3 / 4, kTolerance);

  // MF carries over too: the second string names no mode and still is not background.
  EXPECT_FALSE(parser.parse("MF N1").background);
  EXPECT_FALSE(parser.parse("N1").background);
}

TEST(MusicParserTest, ALengthAfterANoteIsForThatNoteOnly) {
  MusicParser parser;
  const Tune tune = parser.parse("L4 C8 C");
  ASSERT_EQ(tune.notes.size(), 2u);
  EXPECT_NEAR(tune.notes[0].duration_s, quarter_s(120) / 2, kTolerance);
  EXPECT_NEAR(tune.notes[1].duration_s, quarter_s(120), kTolerance);
}

TEST(MusicParserTest, RefusesWhatItCannotPlay) {
  // A number too big for 32 bits must be quoted in full, not wrapped into range. O0 C- would come
  // to 0, the number of a rest, and O6 B# to 85, past the last note, so both are refused.
  const struct {
    const char* music;
    const char* fault;
  } cases[] = {
      {"X", "unexpected \"X\""},
      {"C,D", "unexpected \",\""},
      {"L", "L needs a number"},
      {"L0", "L 0 is not in 1..64"},
      {"L65", "L 65 is not in 1..64"},
      {"N85", "N 85 is not in 0..84"},
      {"T31", "T 31 is not in 32..255"},
      {"T256", "T 256 is not in 32..255"},
      {"T99999999999", "T 99999999999 is not in 32..255"},
      {"O7", "O 7 is not in 0..6"},
      {"P0", "P 0 is not in 1..64"},
      {"C65", "C 65 is not in 1..64"},
      {"MX", "M must be followed by B, F, N, L or S"},
      {"M", "M must be followed by B, F, N, L or S"},
      {"O0 C-", "note C is out of range in octave 0"},
      {"O6 B#", "note B is out of range in octave 6"},
  };
  for (const auto& c : cases) {
    MusicParser parser;
    try {
      parser.parse(c.music);
      ADD_FAILURE() << "accepted " << c.music;
    } catch (const PlatformError& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("bad music string \"") + c.music + "\": " + c.fault);
    }
  }
}

}  // namespace
}  // namespace slate

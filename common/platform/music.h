// SPDX-License-Identifier: GPL-3.0-or-later
// Music strings: MB/MF, MN/ML/MS, L n, N n, O n, < >, T n, P n, notes A to G
// with #, + and -, a length after a note, dots; lower case alike.
#pragma once

#include <string_view>
#include <vector>

namespace slate {

struct Note {
  double frequency_hz = 0;  // 0 is a rest
  double duration_s = 0;    // the whole note, sound and gap
  double sounding_s = 0;    // the part that sounds (MN 7/8, ML all, MS 3/4)
};

struct Tune {
  bool background = false;
  std::vector<Note> notes;
  double duration_s() const;
};

// Frequency of note number 1..84 (37 middle C, 46 is 440 Hz).
double noteFrequency_hz(int note);

// The player keeps octave, length, tempo, style and foreground/background
// from one string to the next, as the old player did.
class MusicParser {
 public:
  // Throws PlatformError naming the fault for a string it cannot play.
  Tune parse(std::string_view music);

 private:
  int octave_ = 4;
  int length_ = 4;
  int tempo_ = 120;
  double style_ = 7.0 / 8.0;
  bool background_ = false;
};

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// Notes as square waves in a sample buffer: what the speaker played, without
// the clicks (each sounding part fades in and out over a few milliseconds).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/platform/music.h"

namespace slate::sound {

struct SynthFormat {
  int rate_hz = 44100;
  double amplitude = 8000;  // peak sample value at full volume
  double ramp_s = 0.002;    // fade at each edge of a sounding part
};

// Appends the notes in order: each sounds for sounding_s, then is silent to
// duration_s; a rest (frequency 0) is silence. Note edges fall on the sample
// nearest their exact time, so long tunes do not drift.
void appendNotes(std::vector<std::int16_t>& samples, std::span<const Note> notes,
                 const SynthFormat& format);

// The beep and the bell as notes.
Note beepNote();  // 800 Hz, a quarter second
Note bellNote();  // a shorter 800 Hz tone

}  // namespace slate::sound

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sound/square_synth.h"

#include <algorithm>
#include <cmath>

namespace slate::sound {

void appendNotes(std::vector<std::int16_t>& samples, std::span<const Note> notes,
                 const SynthFormat& format) {
  const double rate = format.rate_hz;
  const std::size_t base = samples.size();
  double start_s = 0;
  for (const Note& note : notes) {
    const auto begin = static_cast<std::size_t>(std::llround(start_s * rate));
    const double sounding_s = std::clamp(note.sounding_s, 0.0, note.duration_s);
    const auto soundEnd = static_cast<std::size_t>(std::llround((start_s + sounding_s) * rate));
    start_s += std::max(note.duration_s, 0.0);
    const auto end = static_cast<std::size_t>(std::llround(start_s * rate));
    samples.resize(base + end, 0);
    if (note.frequency_hz <= 0 || soundEnd <= begin) continue;

    const std::size_t length = soundEnd - begin;
    // Sample counts far below 2^53: exact as doubles.
    const auto span = static_cast<double>(length);
    const double ramp = std::min(format.ramp_s * rate, span / 2.0);
    const double cycles_per_sample = note.frequency_hz / rate;
    for (std::size_t i = 0; i < length; ++i) {
      const auto at = static_cast<double>(i);
      const double phase = at * cycles_per_sample;
      const double level = (phase - std::floor(phase)) < 0.5 ? 1.0 : -1.0;
      const double fromEdge = std::min(at + 0.5, span - at - 0.5);
      const double envelope = ramp > 0 ? std::min(1.0, fromEdge / ramp) : 1.0;
      samples[base + begin + i] =
          static_cast<std::int16_t>(std::lround(level * envelope * format.amplitude));
    }
  }
}

Note beepNote() {
  return {800.0, 0.25, 0.25};
}
Note bellNote() {
  return {800.0, 0.125, 0.125};
}

}  // namespace slate::sound

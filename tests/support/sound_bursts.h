// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the tones in a sample buffer: where each run of sound starts, how
// long it lasts and its pitch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace slate::test {

struct Burst {
  std::size_t start = 0;
  std::size_t length = 0;
  double frequency_hz = 0;
};

// Runs of sound; the pitch from the span of whole cycles between rising edges.
inline std::vector<Burst> bursts(const std::vector<std::int16_t>& samples, int rate_hz) {
  std::vector<Burst> found;
  for (std::size_t i = 0; i < samples.size();) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    Burst burst{i};
    std::size_t firstRise = 0;
    std::size_t lastRise = 0;
    int rises = 0;
    for (; i < samples.size() && samples[i] != 0; ++i) {
      if (i > burst.start && samples[i] > 0 && samples[i - 1] < 0) {
        if (rises++ == 0) firstRise = i;
        lastRise = i;
      }
    }
    burst.length = i - burst.start;
    if (rises > 1)
      burst.frequency_hz = (rises - 1.0) * rate_hz / static_cast<double>(lastRise - firstRise);
    found.push_back(burst);
  }
  return found;
}

}  // namespace slate::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The music-string parser. Any text, split at NUL bytes into the strings of
// one program (the parser keeps octave, length, tempo and style from one to
// the next): each is refused with a reason or gives notes a host can play,
// with finite, non-negative lengths and audible or silent frequencies.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/platform/errors.h"
#include "common/platform/music.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  slate::MusicParser parser;
  for (;;) {
    const std::size_t end = text.find('\0');
    const std::string_view music = text.substr(0, end);
    try {
      const slate::Tune tune = parser.parse(music);
      for (const slate::Note& note : tune.notes) {
        FUZZ_CHECK(std::isfinite(note.frequency_hz) && note.frequency_hz >= 0);
        FUZZ_CHECK(note.frequency_hz == 0 || (note.frequency_hz > 20 && note.frequency_hz < 20000));
        FUZZ_CHECK(std::isfinite(note.duration_s) && note.duration_s >= 0);
        FUZZ_CHECK(note.sounding_s >= 0 && note.sounding_s <= note.duration_s);
      }
      FUZZ_CHECK(std::isfinite(tune.duration_s()));
    } catch (const slate::PlatformError& error) {
      FUZZ_CHECK(error.what()[0] != '\0');
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return 0;
}

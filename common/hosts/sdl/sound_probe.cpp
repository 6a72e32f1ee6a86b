// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/sound_probe.h"

#include <string_view>

namespace slate::sdl {
namespace {

// A variable set to an empty string counts as unset.
bool set(const char* text) {
  return text && *text;
}

// ALSA's playback devices are /dev/snd/pcmC<card>D<device>p.
bool alsaPlaybackDevice(const PathExists& exists) {
  // Looks at 64 paths at most, from pcmC0D0p to pcmC7D7p.
  for (int card = 0; card < 8; ++card) {
    for (int device = 0; device < 8; ++device) {
      const std::string path =
          "/dev/snd/pcmC" + std::to_string(card) + "D" + std::to_string(device) + "p";
      if (exists(path)) return true;
    }
  }
  return false;
}

}  // namespace

SoundProbe probeSound(const EnvLookup& env, const PathExists& exists) {
  // A driver asked for by name is the user's choice: the library tries it.
  if (set(env("SDL_AUDIODRIVER"))) return {true, ""};
  if (set(env("PULSE_SERVER")) || exists("/run/pulse/native")) return {true, ""};
  if (const char* runtime = env("XDG_RUNTIME_DIR"); set(runtime)) {
    const std::string folder(runtime);
    if (exists(folder + "/pulse/native") || exists(folder + "/pipewire-0")) return {true, ""};
  }
  const char* home = env("HOME");
  if (alsaPlaybackDevice(exists) || exists("/etc/asound.conf") ||
      (set(home) && exists(std::string(home) + "/.asoundrc"))) {
    return {true, "alsa"};
  }
  return {};
}

}  // namespace slate::sdl

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/sdl_audio.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "common/hosts/sdl/quiet_stderr.h"
#include "common/hosts/sdl/sound_probe.h"
#include "common/text/error_text.h"

namespace slate::sdl {
namespace {

constexpr double kFullVolumeAmplitude = 8000;  // a quarter of full scale: square waves are loud
constexpr double kNeverCloses_s = 1e300;

}  // namespace

// A device already known to be missing sets failed_ too, so open() never probes and no second
// notice is made.
SdlAudio::SdlAudio(std::string programName, int volume_percent, bool knownMissing)
    : programName_(std::move(programName)),
      volume_percent_(volume_percent),
      missing_(knownMissing),
      failed_(knownMissing) {}

SdlAudio::~SdlAudio() {
  close();
}

void SdlAudio::noSound(const std::string& why) {
  // The library's reason may name a driver or device from the environment.
  std::fprintf(stderr, "%s: %s; playing silently\n", programName_.c_str(), oneLine(why).c_str());
  notice_ = "No sound device: playing silently.";
  missing_ = true;
}

std::string SdlAudio::takeNotice() {
  return std::exchange(notice_, {});
}

bool SdlAudio::open() {
  if (device_ != 0) return true;
  if (failed_ || volume_percent_ <= 0) return false;
  // Set before the attempt and cleared only on success, so each early return below leaves it set
  // and no later sound tries again.
  failed_ = true;
  const SoundProbe probe =
      probeSound([](const char* name) { return std::getenv(name); },
                 [](const std::string& path) { return ::access(path.c_str(), F_OK) == 0; });
  if (!probe.possible) {
    noSound("no sound device found");
    return false;
  }
  if (!probe.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, probe.driver.c_str());
  // The drivers' own complaints about a missing device stay off the terminal;
  // SDL_GetError holds the one that matters.
  std::optional<QuietStandardError> quiet(std::in_place);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // Standard error must be back before noSound writes its line there, or the line would be lost.
    quiet.reset();
    noSound(std::string("no sound (") + SDL_GetError() + ")");
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = format_.rate_hz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  quiet.reset();
  if (device_ == 0) {
    noSound(std::string("no sound device (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  failed_ = false;
  bufferFrames_ = obtained.samples;
  // A volume of 50 gives an amplitude of 4000.
  format_.amplitude = kFullVolumeAmplitude * volume_percent_ / 100.0;
  return true;
}

bool SdlAudio::play(std::span<const Note> notes, double now_s) {
  const bool opening = device_ == 0;
  if (!open()) return false;
  std::vector<std::int16_t> samples;
  sound::appendNotes(samples, notes, format_);
  if (!samples.empty() &&
      SDL_QueueAudio(device_, samples.data(),
                     static_cast<Uint32>(samples.size() * sizeof(std::int16_t))) != 0) {
    std::fprintf(stderr, "%s: sound stopped (%s); playing silently\n", programName_.c_str(),
                 oneLine(SDL_GetError()).c_str());
    close();
    failed_ = true;
    return false;
  }
  // A new device starts with the tune already queued: no empty buffer first.
  if (opening) SDL_PauseAudioDevice(device_, 0);
  quietFrom_s_ = now_s + remaining_s();
  return true;
}

double SdlAudio::remaining_s() const {
  if (device_ == 0) return 0;
  const Uint32 queued_bytes = SDL_GetQueuedAudioSize(device_);
  if (queued_bytes == 0) return 0;
  const Uint32 queued_frames = queued_bytes / Uint32{sizeof(std::int16_t)};
  return (queued_frames + bufferFrames_) / static_cast<double>(format_.rate_hz);
}

double SdlAudio::closesAt_s() const {
  return device_ == 0 ? kNeverCloses_s : quietFrom_s_ + kQuietClose_s;
}

void SdlAudio::closeIfQuiet(double now_s) {
  if (device_ == 0 || now_s < closesAt_s()) return;
  // Still playing (the device ran late): quiet only once that has ended.
  if (const double left_s = remaining_s(); left_s > 0) {
    // Moving the quiet time also moves closesAt_s(), so a caller that sleeps until then does not
    // wake over and over.
    quietFrom_s_ = now_s + left_s;
    return;
  }
  close();
}

// Does nothing when no device is open, which keeps each SDL_QuitSubSystem paired with one
// successful init.
void SdlAudio::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace slate::sdl

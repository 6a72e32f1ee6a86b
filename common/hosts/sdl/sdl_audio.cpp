#include "common/hosts/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "common/hosts/sdl/quiet_stderr.h"

namespace slate::sdl {
namespace {

constexpr double kFullVolumeAmplitude = 8000;  // a quarter of full scale: square waves are loud

}  // namespace

SdlAudio::SdlAudio(std::string programName, int volume_percent)
    : programName_(std::move(programName)), volume_percent_(volume_percent) {}

SdlAudio::~SdlAudio() {
  close();
}

bool SdlAudio::open() {
  if (device_ != 0) return true;
  if (failed_ || volume_percent_ <= 0) return false;
  failed_ = true;
  // The drivers' own complaints about a missing device stay off the terminal;
  // SDL_GetError holds the one that matters.
  std::optional<QuietStandardError> quiet(std::in_place);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.reset();
    std::fprintf(stderr, "%s: no sound (%s); playing silently\n", programName_.c_str(),
                 SDL_GetError());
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
    std::fprintf(stderr, "%s: no sound device (%s); playing silently\n", programName_.c_str(),
                 SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  failed_ = false;
  bufferFrames_ = obtained.samples;
  format_.amplitude = kFullVolumeAmplitude * volume_percent_ / 100.0;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SdlAudio::play(std::span<const Note> notes) {
  if (!open()) return false;
  std::vector<std::int16_t> samples;
  appendNotes(samples, notes, format_);
  if (!samples.empty() &&
      SDL_QueueAudio(device_, samples.data(),
                     static_cast<Uint32>(samples.size() * sizeof(std::int16_t))) != 0) {
    std::fprintf(stderr, "%s: sound stopped (%s); playing silently\n", programName_.c_str(),
                 SDL_GetError());
    close();
    failed_ = true;
    return false;
  }
  return true;
}

double SdlAudio::remaining_s() const {
  if (device_ == 0) return 0;
  const Uint32 queued_bytes = SDL_GetQueuedAudioSize(device_);
  if (queued_bytes == 0) return 0;
  return (queued_bytes / sizeof(std::int16_t) + bufferFrames_) /
         static_cast<double>(format_.rate_hz);
}

void SdlAudio::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace slate::sdl

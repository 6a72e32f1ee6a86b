// The sound device: opened at the first sound (so a program that plays
// nothing starts no audio thread), fed whole tunes through SDL's queue.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/hosts/sdl/square_synth.h"

namespace slate::sdl {

class SdlAudio {
 public:
  SdlAudio(std::string programName, int volume_percent);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Queues the notes behind what is still playing. False when there is no
  // sound (volume 0, or no device: then one line went to standard error).
  bool play(std::span<const Note> notes);
  // Seconds of sound not yet played, the device's own buffer included.
  double remaining_s() const;
  // How long the device's own buffer takes to play out.
  double deviceBuffer_s() const { return bufferFrames_ / static_cast<double>(format_.rate_hz); }
  // Drops what is queued and closes the device.
  void close();

 private:
  bool open();

  std::string programName_;
  int volume_percent_;
  std::uint32_t device_ = 0;
  bool failed_ = false;
  SynthFormat format_;
  int bufferFrames_ = 0;
};

}  // namespace slate::sdl

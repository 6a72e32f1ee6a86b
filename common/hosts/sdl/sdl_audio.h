// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device: opened at the first sound (so a program that plays
// nothing starts no audio thread), fed whole tunes through SDL's queue, and
// closed again once it has been quiet for a while, so a waiting program is
// back to one thread with nothing waking it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/hosts/sound/square_synth.h"

namespace slate::sdl {

// How long the device stays open after the last sound has played.
inline constexpr double kQuietClose_s = 2.0;

class SdlAudio {
 public:
  // knownMissing: an earlier program of this session found no device.
  SdlAudio(std::string programName, int volume_percent, bool knownMissing);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Queues the notes behind what is still playing. False when there is no
  // sound (volume 0, or no device: then one line went to standard error and
  // takeNotice has it for the window).
  bool play(std::span<const Note> notes, double now_s);
  // Seconds of sound not yet played, the device's own buffer included.
  double remaining_s() const;
  // How long the device's own buffer takes to play out.
  double deviceBuffer_s() const { return bufferFrames_ / static_cast<double>(format_.rate_hz); }
  // The steady-clock time the open device is due to close (a huge value
  // while none is open), and the close itself once that time has come.
  double closesAt_s() const;
  void closeIfQuiet(double now_s);
  // Drops what is queued and closes the device.
  void close();
  bool isOpen() const { return device_ != 0; }
  // Whether this run found no device (for the programs that follow).
  bool missing() const { return missing_; }
  // The line about a missing device, once; "" otherwise.
  std::string takeNotice();

 private:
  bool open();
  void noSound(const std::string& why);

  std::string programName_;
  int volume_percent_;
  bool missing_;
  std::uint32_t device_ = 0;
  bool failed_ = false;
  sound::SynthFormat format_;
  int bufferFrames_ = 0;
  double quietFrom_s_ = 0;  // when the last queued sound ends
  std::string notice_;
};

}  // namespace slate::sdl

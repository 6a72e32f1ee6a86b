// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's speech, for a pupil who cannot read the screen: the lines a
// screen reader would say (common/text/changed_lines.h) go to
// speech-dispatcher. Its library is opened at run time, only when speech is
// asked for, so slate runs where it is not installed.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace slate::sdl {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // What the screen shows now, in UTF-8, top down; whatever is still being
  // said of the screen before is cut short.
  virtual void say(const std::vector<std::string>& lines) = 0;
};

// speech-dispatcher's client library by its ABI name.
inline constexpr const char* kSpeechLibrary = "libspeechd.so.2";

struct SpeakerOpening {
  std::unique_ptr<Speaker> speaker;
  std::string failure;  // one line for the strip when there is no speaker
};

// A connection to the speech-dispatcher daemon (started if it is not
// running) through the library of that name.
SpeakerOpening openSpeechDispatcher(const std::string& library, const std::string& clientName);

}  // namespace slate::sdl

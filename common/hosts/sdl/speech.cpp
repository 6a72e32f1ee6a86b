// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/speech.h"

#include <dlfcn.h>
#include <libspeechd.h>

#include <cstdlib>

namespace slate::sdl {
namespace {

// The library's calls slate makes, looked up in it once.
struct SpeechCalls {
  decltype(&spd_open2) open = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_cancel) cancel = nullptr;
  decltype(&spd_close) close = nullptr;
};

template <typename Call>
bool lookUp(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(::dlsym(library, name));
  return call != nullptr;
}

class DispatcherSpeaker final : public Speaker {
 public:
  DispatcherSpeaker(const SpeechCalls& calls, SPDConnection* connection)
      : calls_(calls), connection_(connection) {}
  ~DispatcherSpeaker() override { calls_.close(connection_); }
  DispatcherSpeaker(const DispatcherSpeaker&) = delete;
  DispatcherSpeaker& operator=(const DispatcherSpeaker&) = delete;

  void say(const std::vector<std::string>& lines) override {
    calls_.cancel(connection_);
    for (const std::string& line : lines) calls_.say(connection_, SPD_TEXT, line.c_str());
  }

 private:
  SpeechCalls calls_;
  SPDConnection* connection_;
};

}  // namespace

SpeakerOpening openSpeechDispatcher(const std::string& library, const std::string& clientName) {
  const std::string missing = "No speech: " + library + " is not installed (Debian's package " +
                              "libspeechd2, with speech-dispatcher)";
  // Kept open for the life of the process, as the desktop module is.
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return {nullptr, missing};
  SpeechCalls calls;
  if (!lookUp(handle, "spd_open2", calls.open) || !lookUp(handle, "spd_say", calls.say) ||
      !lookUp(handle, "spd_cancel", calls.cancel) || !lookUp(handle, "spd_close", calls.close)) {
    return {nullptr, "No speech: " + library + " lacks the calls slate needs"};
  }
  char* error = nullptr;
  SPDConnection* connection =
      calls.open(clientName.c_str(), "screen", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  if (connection == nullptr) {
    std::string why = "No speech: speech-dispatcher does not answer";
    if (error != nullptr && *error != '\0') why += std::string(" (") + error + ")";
    // The library's own allocation.
    std::free(error);
    return {nullptr, why};
  }
  std::free(error);
  return {std::make_unique<DispatcherSpeaker>(calls, connection), ""};
}

}  // namespace slate::sdl

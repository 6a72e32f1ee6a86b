// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for speech-dispatcher's client library, for the desktop host's
// speech tests: it keeps what it was asked to say instead of saying it, and
// can refuse the connection as a library with no daemon to reach does.
#include <libspeechd.h>

#include <cstring>
#include <string>

namespace {

std::string said;
const char* refusal = nullptr;
SPDConnection connection{};

}  // namespace

extern "C" {

SPDConnection* spd_open2(const char*, const char*, const char*, SPDConnectionMode,
                         const SPDConnectionAddress*, int, char** error_result) {
  if (refusal == nullptr) return &connection;
  *error_result = strdup(refusal);
  return nullptr;
}

int spd_say(SPDConnection*, SPDPriority, const char* text) {
  said += text;
  said += '\n';
  return 0;
}

int spd_cancel(SPDConnection*) {
  said += "(cancel)\n";
  return 0;
}

void spd_close(SPDConnection*) {
  said += "(close)\n";
}

// The test's side: what was said since the last call, and the refusal the
// next connection gets (nullptr: none).
const char* fake_speechd_take_said() {
  static std::string taken;
  taken = said;
  said.clear();
  return taken.c_str();
}

void fake_speechd_refuse(const char* error) {
  refusal = error;
}
}

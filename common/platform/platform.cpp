// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/platform.h"

#include <cmath>

#include "common/platform/host.h"
#include "common/text/error_text.h"

namespace slate {

Platform::Platform(Host& host, SharedState& sharedState, Printer::BackendFactory printerBackend)
    : keyboard(host),
      clock{host},
      sound(host),
      printer(std::move(printerBackend)),
      state(sharedState),
      host_(host) {
  screen.setListener(this);
  // A print job is complete once the program waits for the user again.
  keyboard.setBeforeWait([this] { printer.endJob(); });
}

std::string Platform::scoresFolder() const {
  return scoreFolder_ ? scoreFolder_->folder : host_.scoresFolder();
}

std::string Platform::scoresFolderProblem() const {
  return scoreFolder_ ? scoreFolder_->problem : std::string();
}

ClassFolderLink* Platform::classFolder() const {
  return scoreFolder_ ? scoreFolder_->classFolder : nullptr;
}

GivenPupil Platform::givenPupil() const {
  return host_.givenPupil();
}

void Platform::notice(std::string_view text) {
  // A notice names paths and settings from outside; every host shows it safe.
  host_.notice(oneLine(text));
}

void Platform::seedRandomFromClock() {
  if (auto seed = host_.fixedSeed()) {
    random.seed(*seed);
    return;
  }
  // The clock in hundredths of a second, as the old programs' reseeding did.
  random.seed(static_cast<std::uint64_t>(std::llround(clock.secondsSinceMidnight() * 100.0)));
}

void Platform::bell() {
  host_.bell();
}
void Platform::screenChanged() {
  host_.screenChanged();
}

}  // namespace slate

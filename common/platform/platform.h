// SPDX-License-Identifier: GPL-3.0-or-later
// The machine the programs think they run on: one object holding each
// platform service. Programs receive it and use only these services.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/platform/class_folder_link.h"
#include "common/platform/clock.h"
#include "common/platform/given_pupil.h"
#include "common/platform/keyboard.h"
#include "common/platform/printer.h"
#include "common/platform/program_control.h"
#include "common/platform/random.h"
#include "common/platform/screen.h"
#include "common/platform/sound.h"

namespace slate {

class Host;
// The block is carried by the platform but defined on top of it (state/):
// a source that reads its items includes common/state/shared_state.h.
struct SharedState;

// Where the score passes work when the runner has decided it (the
// executables read the setting and the configuration files): a folder, or
// the local copy of a class folder on a server with its link.
struct ScoreFolderPlace {
  std::string folder;  // "" for the current directory
  // Why no pass can work ("" when they can): a configuration file's fault.
  std::string problem;
  ClassFolderLink* classFolder = nullptr;
};

class Platform : private ScreenListener {
 public:
  Platform(Host& host, SharedState& state, Printer::BackendFactory printerBackend);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Screen screen;
  Keyboard keyboard;
  Clock clock;
  Random random;
  Sound sound;
  Printer printer;
  ProgramControl program;
  SharedState& state;

  // Seeds the generator from the clock reading, or from the host's fixed seed.
  void seedRandomFromClock();
  // The score file's folder: the runner's choice when it made one, else as
  // the host's setting gives it; "" for the current directory.
  std::string scoresFolder() const;
  // The pupil signed in from outside (see Host::givenPupil); the launcher
  // asks only for what is not given.
  GivenPupil givenPupil() const;
  void useScoreFolder(ScoreFolderPlace place) { scoreFolder_ = std::move(place); }
  // Why no score pass can work, said before a drill ("" when they can).
  std::string scoresFolderProblem() const;
  // The class folder on a server the score folder is a copy of; nullptr
  // for a plain folder.
  ClassFolderLink* classFolder() const;
  // Tells the user something outside the program's screen (the window's
  // notice strip, the headless trace); the pixels stay as they are.
  void notice(std::string_view text);

 private:
  void bell() override;
  void screenChanged() override;

  Host& host_;
  std::optional<ScoreFolderPlace> scoreFolder_;
};

}  // namespace slate

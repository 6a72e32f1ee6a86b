// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop host's settings from the environment, and the window place one
// program hands to the next when it chains.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/hosts/sdl/speech.h"
#include "common/hosts/sdl/view_geometry.h"
#include "common/settings/setting_reader.h"

namespace slate::sdl {

// Looks a variable of the system up: nullptr when it is unset.
using EnvLookup = std::function<const char*(const char*)>;

// x and y are the frame's corner (where a new window's frame is put), w and h
// the drawing area's size.
struct WindowPlace {
  int x_px = 0;
  int y_px = 0;
  int w_px = 0;
  int h_px = 0;
  bool fullscreen = false;
};

struct HostSettings {
  std::optional<int> scale;   // SLATE_SCALE; else the largest that fits
  Fit fit = Fit::WholeSteps;  // SLATE_SCALE=fill
  Aspect aspect = Aspect::Square;
  int volume_percent = 100;
  bool speech = false;  // SLATE_SPEECH=on
  // The speech library, by its ABI name or a path (a test's own).
  std::string speechLibrary = kSpeechLibrary;
  std::optional<std::uint32_t> seed;  // SLATE_SEED
  std::string scoresFolder;           // SLATE_SCORES_DIR, as given
  std::optional<WindowPlace> place;   // from the program before
  bool soundMissing = false;          // the program before found no sound device
  std::vector<std::string> warnings;  // one line each, for bad settings
};

// The desktop host's rows of the settings table; a bad value is a warning
// and the setting's default.
HostSettings readHostSettings(const SettingSource& env);

// The word of SLATE_SCALE that fills the window.
inline constexpr std::string_view kFillScale = settingRow(Setting::Scale).rule.words[0];

// The variable that tells the next program there is no sound device, so
// it neither looks again nor says so again.
inline constexpr const char* kSoundDeviceVariable = settingName(Setting::SoundDevice);
inline constexpr std::string_view kNoSoundDevice = settingRow(Setting::SoundDevice).rule.words[0];

// What a program that found no speech hands on, so the next does not look
// again nor say so again.
inline constexpr const char* kSpeechVariable = settingName(Setting::Speech);
inline constexpr std::string_view kSpeechOff = settingRow(Setting::Speech).rule.words[1];

// The variables a chain hands the window's place on in.
std::vector<std::pair<std::string, std::string>> windowPlaceVariables(const WindowPlace& place);

}  // namespace slate::sdl

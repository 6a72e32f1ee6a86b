// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/host_settings.h"

namespace slate::sdl {

HostSettings readHostSettings(const SettingSource& env) {
  HostSettings settings;
  SettingReader reader(env, SettingReader::OnBad::warn);
  const SettingReader::WholeOrWord scale = reader.wholeOrWord(Setting::Scale);
  if (scale.number) settings.scale = static_cast<int>(*scale.number);
  if (scale.word == kFillScale) settings.fit = Fit::Fill;
  if (reader.text(Setting::Aspect) == "4:3") settings.aspect = Aspect::Old4x3;
  if (const auto volume = reader.whole(Setting::Volume)) {
    settings.volume_percent = static_cast<int>(*volume);
  }
  if (const auto seed = reader.whole(Setting::Seed)) {
    settings.seed = static_cast<std::uint32_t>(*seed);
  }
  settings.speech = reader.text(Setting::Speech) == settingRow(Setting::Speech).rule.words[0];
  settings.scoresFolder = reader.text(Setting::ScoresDir);
  settings.soundMissing = reader.text(Setting::SoundDevice) == kNoSoundDevice;
  // The window place is the host's own hand-over: anything odd just means
  // the window opens where it would have anyway.
  const auto x = reader.whole(Setting::WindowX);
  const auto y = reader.whole(Setting::WindowY);
  const auto w = reader.whole(Setting::WindowW);
  const auto h = reader.whole(Setting::WindowH);
  if (x && y && w && h) {
    settings.place =
        WindowPlace{static_cast<int>(*x), static_cast<int>(*y), static_cast<int>(*w),
                    static_cast<int>(*h), reader.text(Setting::WindowFullscreen) == "1"};
  }
  settings.warnings = reader.warnings();
  return settings;
}

std::vector<std::pair<std::string, std::string>> windowPlaceVariables(const WindowPlace& place) {
  return {
      {settingName(Setting::WindowX), std::to_string(place.x_px)},
      {settingName(Setting::WindowY), std::to_string(place.y_px)},
      {settingName(Setting::WindowW), std::to_string(place.w_px)},
      {settingName(Setting::WindowH), std::to_string(place.h_px)},
      {settingName(Setting::WindowFullscreen), place.fullscreen ? "1" : "0"},
  };
}

}  // namespace slate::sdl

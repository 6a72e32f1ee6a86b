#include "common/hosts/sdl/host_settings.h"

#include <charconv>
#include <string_view>

#include "common/text/error_text.h"

namespace slate::sdl {
namespace {

template <typename T>
std::optional<T> wholeNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

std::optional<int> ranged(const char* text, int low, int high) {
  auto value = wholeNumber<int>(text);
  if (!value || *value < low || *value > high) return {};
  return value;
}

std::string quoted(const char* text) {
  return "\"" + shownValue(text) + "\"";
}

}  // namespace

HostSettings readHostSettings(const EnvLookup& env) {
  HostSettings settings;
  if (const char* text = env("SLATE_SCALE"); text && *text) {
    settings.scale = ranged(text, 1, kMaxScale);
    if (!settings.scale) {
      settings.warnings.push_back("SLATE_SCALE must be a whole number from 1 to " +
                                  std::to_string(kMaxScale) + ", not " + quoted(text) +
                                  "; using the largest scale that fits");
    }
  }
  if (const char* text = env("SLATE_ASPECT"); text && *text) {
    const std::string_view value(text);
    if (value == "4:3") {
      settings.aspect = Aspect::Old4x3;
    } else if (value != "1:1" && value != "square") {
      settings.warnings.push_back("SLATE_ASPECT must be 4:3 or 1:1, not " + quoted(text) +
                                  "; using square pixels");
    }
  }
  if (const char* text = env("SLATE_VOLUME"); text && *text) {
    if (auto volume = ranged(text, 0, 100)) {
      settings.volume_percent = *volume;
    } else {
      settings.warnings.push_back("SLATE_VOLUME must be a whole number from 0 to 100, not " +
                                  quoted(text) + "; using 100");
    }
  }
  if (const char* text = env("SLATE_SEED"); text && *text) {
    settings.seed = wholeNumber<std::uint32_t>(text);
    if (!settings.seed) {
      settings.warnings.push_back("SLATE_SEED must be a whole number, not " + quoted(text) +
                                  "; seeding from the clock");
    }
  }
  if (const char* text = env("SLATE_SCORES_DIR")) settings.scoresFolder = text;
  if (const char* text = env(kSoundDeviceVariable)) {
    settings.soundMissing = std::string_view(text) == kNoSoundDevice;
  }
  // The window place is the host's own hand-over: anything odd just means
  // the window opens where it would have anyway.
  const char* x = env("SLATE_WINDOW_X");
  const char* y = env("SLATE_WINDOW_Y");
  const char* w = env("SLATE_WINDOW_W");
  const char* h = env("SLATE_WINDOW_H");
  if (x && y && w && h) {
    auto xv = wholeNumber<int>(x);
    auto yv = wholeNumber<int>(y);
    auto wv = ranged(w, 1, 1 << 15);
    auto hv = ranged(h, 1, 1 << 15);
    if (xv && yv && wv && hv) {
      const char* full = env("SLATE_WINDOW_FULLSCREEN");
      settings.place = WindowPlace{*xv, *yv, *wv, *hv, full && std::string_view(full) == "1"};
    }
  }
  return settings;
}

std::vector<std::pair<std::string, std::string>> windowPlaceVariables(const WindowPlace& place) {
  return {
      {"SLATE_WINDOW_X", std::to_string(place.x_px)},
      {"SLATE_WINDOW_Y", std::to_string(place.y_px)},
      {"SLATE_WINDOW_W", std::to_string(place.w_px)},
      {"SLATE_WINDOW_H", std::to_string(place.h_px)},
      {"SLATE_WINDOW_FULLSCREEN", place.fullscreen ? "1" : "0"},
  };
}

}  // namespace slate::sdl

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/browser/page_calls.h"

#include <emscripten.h>

#include <cmath>

// clang-format off
EM_JS(void, slate_show_pixels, (const std::uint8_t* pixels), {
  slatePage.showPixels(HEAPU8.subarray(pixels, pixels + 64000));
});
EM_JS(void, slate_show_text, (const char* rows, const char* lines, int length), {
  slatePage.showText(HEAPU8.slice(rows, rows + 1000), HEAPU8.slice(lines, lines + length));
});
EM_JS(void, slate_show_ended, (), { slatePage.showEnded(); });
EM_ASYNC_JS(void, slate_suspend, (double timeout_ms, int wantKey), {
  await slatePage.suspend(timeout_ms, wantKey !== 0);
});
EM_JS(int, slate_next_key, (char* out), {
  const key = slatePage.nextKey();
  for (let i = 0; i < key.length; ++i) HEAPU8[out + i] = key[i];
  return key.length;
});
EM_JS(double, slate_play_samples, (const std::int16_t* samples, int count, int rate), {
  return slatePage.playSamples(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate);
});
EM_JS(double, slate_sound_left, (), { return slatePage.soundLeft(); });
EM_JS(void, slate_show_notice, (const char* text, int length, int failure), {
  slatePage.showNotice(HEAPU8.slice(text, text + length), failure !== 0);
});
EM_JS(void, slate_print_pages, (const char* bytes, int length), {
  slatePage.printPages(HEAPU8.slice(bytes, bytes + length));
});
// clang-format on

namespace slate::web {

void showPixels(const std::uint8_t* pixels) {
  slate_show_pixels(pixels);
}

void showText(std::string_view rows, std::string_view lines) {
  slate_show_text(rows.data(), lines.data(), static_cast<int>(lines.size()));
}

void showEnded() {
  slate_show_ended();
}

void suspend(double timeout_ms, bool wantKey) {
  slate_suspend(std::isinf(timeout_ms) ? -1 : std::max(0.0, timeout_ms), wantKey ? 1 : 0);
}

std::string nextKey() {
  char bytes[4];
  const int length = slate_next_key(bytes);
  return std::string(bytes, static_cast<std::size_t>(length));
}

double playSamples(const std::int16_t* samples, std::size_t count, int rate_hz) {
  return slate_play_samples(samples, static_cast<int>(count), rate_hz);
}

double soundLeft_s() {
  return slate_sound_left();
}

void showNotice(std::string_view text, bool failure) {
  slate_show_notice(text.data(), static_cast<int>(text.size()), failure ? 1 : 0);
}

void printPages(const std::string& encoded) {
  slate_print_pages(encoded.data(), static_cast<int>(encoded.size()));
}

}  // namespace slate::web

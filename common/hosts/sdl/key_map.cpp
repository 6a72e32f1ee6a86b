// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/key_map.h"

#include <SDL.h>

#include <algorithm>

#include "common/platform/keys.h"
#include "common/text/code_page.h"

namespace slate::sdl {
namespace {

struct ScanKey {
  SDL_Keycode keycode;
  unsigned char scanCode;  // of the old PC keyboard
};

constexpr ScanKey kScanKeys[] = {
    {SDLK_UP, 72},  {SDLK_DOWN, 80},   {SDLK_LEFT, 75},     {SDLK_RIGHT, 77},  {SDLK_HOME, 71},
    {SDLK_END, 79}, {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82}, {SDLK_F1, 59},
    {SDLK_F2, 60},  {SDLK_F3, 61},     {SDLK_F4, 62},       {SDLK_F5, 63},     {SDLK_F6, 64},
    {SDLK_F7, 65},  {SDLK_F8, 66},     {SDLK_F9, 67},       {SDLK_F10, 68},
};

// With Num Lock off the keypad is the cursor block, as on the old keyboard.
constexpr ScanKey kKeypadKeys[] = {
    {SDLK_KP_8, 72}, {SDLK_KP_2, 80}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77}, {SDLK_KP_7, 71},
    {SDLK_KP_1, 79}, {SDLK_KP_9, 73}, {SDLK_KP_3, 81}, {SDLK_KP_0, 82},
};

std::string single(char c) {
  return std::string(1, c);
}

}  // namespace

// Up gives keys::extended(72). Keypad 8 gives the same with Num Lock off, but nothing with it on,
// because the digit then arrives as text and would otherwise count twice.
KeyDown mapKeyDown(std::int32_t keycode, std::uint16_t modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  switch (keycode) {
    case SDLK_F11:
      return {{}, true};
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      if (alt) return {{}, true};
      return {single(keys::kEnter)};
    case SDLK_ESCAPE:
      return {single(keys::kEsc)};
    case SDLK_BACKSPACE:
      return {single(keys::kBackspace)};
    case SDLK_TAB:
      return {single(keys::kTab)};
    case SDLK_DELETE:
      return {single(keys::kDelete)};
    default:
      break;
  }
  for (const ScanKey& k : kScanKeys) {
    if (k.keycode == keycode) return {keys::extended(k.scanCode)};
  }
  if ((modifiers & KMOD_NUM) == 0) {
    if (keycode == SDLK_KP_PERIOD) return {single(keys::kDelete)};
    for (const ScanKey& k : kKeypadKeys) {
      if (k.keycode == keycode) return {keys::extended(k.scanCode)};
    }
  }
  return {};
}

std::string mapTextInput(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    length = std::min(length, utf8.size() - i);
    if (lead >= 0x20 && lead < 0x7F) {
      out += static_cast<char>(lead);
    } else if (lead >= 0xC0) {
      if (const auto byte = codePageByte(utf8.substr(i, length))) out += *byte;
    }
    i += length;
  }
  return out;
}

}  // namespace slate::sdl

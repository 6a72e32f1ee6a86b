// SPDX-License-Identifier: GPL-3.0-or-later
// From the window system's keys to the keys the programs expect. Kept free of
// SDL types so the table can be checked without a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace slate::sdl {

struct KeyDown {
  std::string key;                // the program's key, or empty
  bool toggleFullscreen = false;  // F11 and Alt+Enter stay with the host
};

// A key press (SDL keycode and modifier bits). Keys that type a character
// give nothing here: their character arrives as text input.
KeyDown mapKeyDown(std::int32_t keycode, std::uint16_t modifiers);

// Text input (UTF-8, as the user's layout typed it) as program keys: one
// code page 437 byte each; characters that code page lacks are dropped.
std::string mapTextInput(std::string_view utf8);

}  // namespace slate::sdl

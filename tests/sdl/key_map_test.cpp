// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/key_map.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

namespace slate::sdl {
namespace {

// A zero byte, then the scan code: ext(72) is 00 48 in hex. The zero is made by count because a
// string built from the literal "\0" would be empty.
std::string ext(int scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}

struct KeyCase {
  const char* name;
  SDL_Keycode keycode;
  Uint16 modifiers;
  // A std::string and not a const char*, since a C string would end at the zero byte that ext()
  // puts first.
  std::string expected;
};

// Num Lock decides the keypad: 8 without it gives ext(72), the same as the up arrow, and with it
// nothing, because the digit comes as text.
TEST(KeyMap, KeysWithoutCharactersGiveTheOldCodes) {
  const KeyCase cases[] = {
      {"enter", SDLK_RETURN, KMOD_NONE, "\r"},
      {"keypad enter", SDLK_KP_ENTER, KMOD_NUM, "\r"},
      {"esc", SDLK_ESCAPE, KMOD_NONE, "\x1b"},
      {"backspace", SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {"tab", SDLK_TAB, KMOD_NONE, "\t"},
      {"delete", SDLK_DELETE, KMOD_NONE, "\x7f"},
      {"up", SDLK_UP, KMOD_NONE, ext(72)},
      {"down", SDLK_DOWN, KMOD_NONE, ext(80)},
      {"left", SDLK_LEFT, KMOD_NONE, ext(75)},
      {"right", SDLK_RIGHT, KMOD_SHIFT, ext(77)},
      {"home", SDLK_HOME, KMOD_NONE, ext(71)},
      {"end", SDLK_END, KMOD_NONE, ext(79)},
      {"page up", SDLK_PAGEUP, KMOD_NONE, ext(73)},
      {"page down", SDLK_PAGEDOWN, KMOD_NONE, ext(81)},
      {"insert", SDLK_INSERT, KMOD_NONE, ext(82)},
      {"f1", SDLK_F1, KMOD_NONE, ext(59)},
      {"f5", SDLK_F5, KMOD_NONE, ext(63)},
      {"f10", SDLK_F10, KMOD_NONE, ext(68)},
      {"keypad 8 without num lock", SDLK_KP_8, KMOD_NONE, ext(72)},
      {"keypad 3 without num lock", SDLK_KP_3, KMOD_NONE, ext(81)},
      {"keypad point without num lock", SDLK_KP_PERIOD, KMOD_NONE, "\x7f"},
      // Keys that type: their character comes as text input, not twice.
      {"letter", SDLK_a, KMOD_NONE, ""},
      {"digit", SDLK_4, KMOD_NONE, ""},
      {"space", SDLK_SPACE, KMOD_NONE, ""},
      {"keypad 8 with num lock", SDLK_KP_8, KMOD_NUM, ""},
      {"f12", SDLK_F12, KMOD_NONE, ""},
      {"shift alone", SDLK_LSHIFT, KMOD_SHIFT, ""},
  };
  for (const KeyCase& c : cases) {
    const KeyDown result = mapKeyDown(c.keycode, c.modifiers);
    EXPECT_EQ(result.key, c.expected) << c.name;
    EXPECT_FALSE(result.toggleFullscreen) << c.name;
  }
}

TEST(KeyMap, FullScreenKeysStayWithTheHost) {
  for (auto [keycode, modifiers] : {std::pair{SDLK_F11, KMOD_NONE},
                                    {SDLK_RETURN, KMOD_LALT},
                                    {SDLK_RETURN, KMOD_RALT},
                                    {SDLK_KP_ENTER, KMOD_LALT}}) {
    const KeyDown result = mapKeyDown(keycode, modifiers);
    EXPECT_TRUE(result.toggleFullscreen) << keycode;
    EXPECT_EQ(result.key, "") << keycode;
  }
}

TEST(KeyMap, TextInputBecomesCodePage437Keys) {
  EXPECT_EQ(mapTextInput("a"), "a");
  EXPECT_EQ(mapTextInput("Z9 "), "Z9 ");
  EXPECT_EQ(mapTextInput("\xC3\xA9"), "\x82");  // e acute, as a French layout types it
  // C3 BC is UTF-8 for U+00FC. The literal is split because a hex escape runs on over any hex
  // digit, and b is one.
  EXPECT_EQ(mapTextInput("\xC3\xBC"
                         "b"),
            "\x81"
            "b");                               // u umlaut then b
  EXPECT_EQ(mapTextInput("\xC2\xA3"), "\x9C");  // pound sign
  EXPECT_EQ(mapTextInput("\xE2\x82\xAC"
                         "x"),
            "x");                                   // the euro sign is not in the code page
  EXPECT_EQ(mapTextInput("\xF0\x9F\x98\x80"), "");  // nor is an emoji
}

}  // namespace
}  // namespace slate::sdl

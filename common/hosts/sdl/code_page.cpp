// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/code_page.h"

#include <SDL.h>

#include <string>

namespace slate::sdl {

std::optional<char> codePageByte(std::string_view utf8Character) {
  const std::string one(utf8Character);
  char* converted = SDL_iconv_string("IBM437", "UTF-8", one.c_str(), one.size() + 1);
  if (converted == nullptr) return std::nullopt;
  // A character the code page lacks converts to nothing.
  const std::string bytes(converted);
  SDL_free(converted);
  if (bytes.size() != 1) return std::nullopt;
  return bytes.front();
}

}  // namespace slate::sdl

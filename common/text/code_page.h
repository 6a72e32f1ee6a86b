// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437, the one the programs type, the score file keeps, the font
// draws and the printer takes: text from the window system, the page and
// other outside sources is UTF-8, and this is the one table between them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace slate {

// The Unicode character of a byte; 0 to 127 are themselves.
char32_t codePageCharacter(unsigned char byte);

// The byte for one character given in UTF-8; none when the code page lacks
// it or the bytes are not one UTF-8 character.
std::optional<char> codePageByte(std::string_view utf8Character);

// UTF-8 text as code page bytes, leaving out each character the code page
// lacks and each byte that is not UTF-8.
std::string codePageText(std::string_view utf8);

// The bytes as UTF-8, each as its character.
std::string codePageToUtf8(std::string_view bytes);

// The letters of names above 127: the accented Latin letters and sharp s.
// The Greek letters and the signs beside them are no one's name.
bool isCodePageLetter(unsigned char byte);

}  // namespace slate

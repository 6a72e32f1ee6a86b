// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437, the one the programs type, print and keep pupils' names in,
// as UTF-8 for what is read outside them: a PDF page, the history file.
#pragma once

#include <string>
#include <string_view>

namespace slate {

// Each byte as its character in UTF-8; bytes below 128 stay as they are.
std::string cp437ToUtf8(std::string_view bytes);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop host: an SDL2 window showing the screen, keys, sound.
#pragma once

#include <memory>
#include <string_view>

namespace slate {

class Host;

// Throws PlatformError when no window can be opened.
std::unique_ptr<Host> makeSdlHost(std::string_view programName);

}  // namespace slate

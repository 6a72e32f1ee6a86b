// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace slate {
class Platform;
void runFactpage(Platform& platform);
}  // namespace slate

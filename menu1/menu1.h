// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace slate {
class Platform;
void runMenu1(Platform& platform);
}  // namespace slate

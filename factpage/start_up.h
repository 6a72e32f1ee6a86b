// SPDX-License-Identifier: GPL-3.0-or-later
// What factpage does once, before its first screen.
#pragma once

namespace slate {

struct ProgramFrame;
class FactTable;

// Option names, screen setting, seed, banner, then the facts and their order.
void startFactpage(ProgramFrame& frame, FactTable& facts);

}  // namespace slate

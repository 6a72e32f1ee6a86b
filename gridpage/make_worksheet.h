// SPDX-License-Identifier: GPL-3.0-or-later
// Making and printing one confirmed worksheet.
#pragma once

namespace slate {

struct ProgramFrame;
class SheetRequest;

// Draws the problems, waits at the continue prompt while the printer is made
// ready (Esc goes on as well), then prints the worksheet and its answer
// sheet as one print job.
void makeWorksheet(ProgramFrame& frame, const SheetRequest& request);

}  // namespace slate

// GRIDPAGE's start-up and its start screen.
#pragma once

namespace slate {

struct ProgramFrame;
class Platform;

// "Subtraction Worksheets", 236 x 21, built into bannerPicture.
void buildGridpageBanner(Platform& platform);
void startGridpage(ProgramFrame& frame);
// The screen that asks for the printer to be on; ends at the continue
// prompt, with the key in frame.keys.lastKey.
void showGridpageStartScreen(ProgramFrame& frame);

}  // namespace slate

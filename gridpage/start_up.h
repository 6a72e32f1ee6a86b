// SPDX-License-Identifier: GPL-3.0-or-later
// GRIDPAGE's start-up and its start screen.
#pragma once

#include "common/sheet/introduction_screen.h"

namespace slate {

struct ProgramFrame;
class Platform;

// The screen that asks for the printer to be on.
inline constexpr IntroductionTexts kGridpageIntroduction{
    .purpose = "This program makes Subtraction Worksheets.",
    .printerNotice = "Your printer must be on to print the worksheet."};

// "Subtraction Worksheets", 236 x 21, built into bannerPicture.
void buildGridpageBanner(Platform& platform);
void startGridpage(ProgramFrame& frame);

}  // namespace slate

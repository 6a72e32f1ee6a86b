// SPDX-License-Identifier: GPL-3.0-or-later
// The score folder checked at sign-in, so that a pupil does not finish a
// drill before anyone learns that it cannot be kept.
#pragma once

#include <string>

namespace slate {

class Platform;

// Why a drill's results cannot be saved in the score folder ("" when they
// can): the folder is missing or cannot be written, a configuration file is
// bad, or a class folder's server refuses (a wrong password, no such
// folder, a sign-in page). A server that does not answer is no problem: the
// drills wait on this computer. A class folder on a server is sent what
// waits and read into its local copy first.
std::string scoreFolderProblem(Platform& platform);

// The sign-in screen's lines for a problem, and the strip's reason for the
// teacher; nothing for "".
void showScoreFolderProblem(Platform& platform, const std::string& problem);

}  // namespace slate

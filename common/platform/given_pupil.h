// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil a host's surroundings have signed in already (the learning
// platform the page was started from), as the host hands it on.
#pragma once

#include <string>

namespace slate {

// Code page bytes as given, not yet fitted to the sign-in's fields; a part
// not given is "".
struct GivenPupil {
  std::string name;
  std::string tag;  // the class
};

}  // namespace slate

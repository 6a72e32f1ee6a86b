// SPDX-License-Identifier: GPL-3.0-or-later
// Sound libraries report a missing device in many lines of their own on
// standard error; while one is looked for, those lines go nowhere and the
// host says what matters in one line of its own.
#pragma once

namespace slate::sdl {

class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();  // standard error is back as it was
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace slate::sdl

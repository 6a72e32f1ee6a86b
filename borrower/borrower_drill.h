// SPDX-License-Identifier: GPL-3.0-or-later
// The tutor inside the drill frame: its start-up, its set-up screen with the
// digit count, its score screen and its problems.
#pragma once

#include <optional>

#include "borrower/start_up.h"
#include "borrower/tutor.h"
#include "common/drill/drill.h"

namespace slate {

struct ProgramFrame;

class BorrowerDrill : public DrillProgram {
 public:
  explicit BorrowerDrill(ProgramFrame& frame) : frame_(frame) {}

  void startUp(Drill& drill) override;
  void showStartScreen(Drill& drill) override;
  void prepareDrillScreen(Drill& drill) override;
  void runProblem(Drill& drill) override;

  int digitCount() const { return digitCount_; }

 private:
  ProgramFrame& frame_;
  BorrowerValues values_;
  int digitCount_ = 0;
  std::optional<Tutor> tutor_;
};

}  // namespace slate

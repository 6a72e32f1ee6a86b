// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests share: a private X server for each test, the program
// started on it stopped by its PID afterwards, and the headless host's last
// snapshot to hold the window against.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "x_session.h"

namespace slate::test {

// The newest snapshot in the folder, scaled up by a whole factor, as 8-bit
// RGB; "" when there is none.
inline std::string newestSnapshotRgb(const std::filesystem::path& folder, int scale) {
  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    shots.push_back(entry.path());
  }
  if (shots.empty()) return {};
  return runCommand({"convert", std::max_element(shots.begin(), shots.end())->string(), "-scale",
                     std::to_string(scale * 100) + "%", "-depth", "8", "rgb:-"},
                    cleanEnvironment())
      .output;
}

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window test without its tools fails: a skip would pass in ctest.
    ASSERT_TRUE(XvfbSession::available())
        << "needs Xvfb, xdotool and ImageMagick (scripts/install-deps test)";
    x_ = std::make_unique<XvfbSession>();
  }
  void TearDown() override {
    stopProcess(program_);
    x_.reset();
  }

  ProgramSandbox box_;
  std::unique_ptr<XvfbSession> x_;
  pid_t program_ = -1;
};

}  // namespace slate::test

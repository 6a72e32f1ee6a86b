// SPDX-License-Identifier: GPL-3.0-or-later
// A program that printed PDF pages and ends there reports nothing but its
// own leaks: in the sanitizer build, the font library's caches must not turn
// every such run into a leak report (exit status 23).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_runner.h"

namespace slate {
namespace {

TEST(ProgramLeaks, APdfPrintingRunEndsWithoutALeakReport) {
  test::ProgramSandbox box;
  std::filesystem::create_directory(box.path("pdf"));
  // Both addition sheets, then the script ends while factpage waits.
  box.writeKeys("space 1 space space 1 space");
  const auto run = box.run(
      "factpage", {{"SLATE_PRINTER", "pdf:" + box.path("pdf")}, {"SLATE_TRACE", std::nullopt}});
  EXPECT_EQ(run.exitStatus, 3) << run.stderrText;
  EXPECT_THAT(run.stderrText, ::testing::Not(::testing::HasSubstr("LeakSanitizer")));
  EXPECT_FALSE(std::filesystem::is_empty(box.path("pdf")));
}

}  // namespace
}  // namespace slate

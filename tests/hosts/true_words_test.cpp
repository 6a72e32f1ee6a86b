// SPDX-License-Identifier: GPL-3.0-or-later
// What a run says about a file or a chain is what is true: the kind of
// file named, the folder a printout could not be written in (not a
// temporary name already gone), and a chain traced only when it happens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/state/shared_state.h"
#include "common/state/state_file.h"
#include "support/file_size_limit.h"
#include "support/program_runner.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(TrueWords, ABlockNamedByASymbolicLinkIsCalledOne) {
  test::ProgramSandbox box;
  auto state = std::make_unique<SharedState>();
  fillMenuDefaults(*state);
  box.writeFile("block", encodeState(*state));
  fs::create_symlink(box.path("block"), box.path("link"));
  box.writeKeys("6");
  const auto run = box.run("menu1", {{"SLATE_STATE", box.path("link")}});
  EXPECT_EQ(run.stderrText,
            "menu1: shared state block " + box.path("link") +
                ": a symbolic link, which is not followed; starting with the "
                "launcher's defaults, leaving the file as it is\nkey script ended\n");
  EXPECT_TRUE(fs::is_symlink(box.path("link")));
}

// A PDF folder that cannot take the printout (a size limit smaller than
// the PDF), nor can the fallback folder: both are named as folders.
TEST(TrueWords, APdfThatCannotBeWrittenNamesItsFolder) {
  test::ProgramSandbox box;
  box.writeKeys("space 1 space");
  test::ProgramRun run;
  {
    const test::FileSizeLimit limit(1000);
    run = box.run("factpage", {{"SLATE_SEED", "5"},
                               {"SLATE_PRINTER", "pdf:" + box.path("sheets")},
                               {"SLATE_TRACE", std::nullopt},
                               {"HOME", box.path("home")},
                               {"XDG_DOCUMENTS_DIR", box.path("documents")}});
  }
  EXPECT_EQ(run.exitStatus, 1);
  // (A sanitizer build adds its report of suppressed leaks below.)
  EXPECT_THAT(run.stderrText,
              HasSubstr("\nfactpage: cannot write printer file in " + box.path("sheets") +
                        ": File too large; cannot write printer file in " +
                        box.path("documents/slate") + ": File too large\n"));
  EXPECT_THAT(run.stderrText, Not(HasSubstr(".job-")));
}

// A key script its owner made read-only cannot be handed on: the chain is
// refused before the trace says it happens.
TEST(TrueWords, AChainThatIsRefusedIsNotTraced) {
  test::ProgramSandbox box;
  box.writeKeys("a n n enter enter 4");
  fs::permissions(box.path("keys"), fs::perms::owner_read);
  const auto run = box.run("menu1");
  fs::permissions(box.path("keys"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_THAT(run.traceText, Not(HasSubstr("chain t=")));
  const auto notices = test::recordsOfKind(test::parseTrace(run.traceText), "notice");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].argument,
            "menu1: cannot write key script " + box.path("keys") + ": it is read-only");
}

}  // namespace
}  // namespace slate

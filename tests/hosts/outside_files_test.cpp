// SPDX-License-Identifier: GPL-3.0-or-later
// Files named from outside (snapshot folders, traces, printer files): a run
// writes only files it owns by name, and nothing it opens can block it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/hosts/headless/headless_host.h"
#include "common/hosts/headless/png_snapshot.h"
#include "common/platform/screen.h"
#include "support/program_runner.h"
#include "support/scoped_environment.h"
#include "support/scoped_umask.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;

// Whoever can write the snapshot folder may plant links at the names a run
// will use; the run must replace the names, never write through them.
TEST(OutsideFiles, SnapshotsNeverWriteThroughAPlantedLink) {
  test::ScratchFolder folder;
  const std::string victim = folder.file("victim");
  std::ofstream(victim) << "precious";
  fs::create_directory(folder.path() / "shots");
  fs::create_symlink(victim, folder.path() / "shots/0001.png.part");
  fs::create_symlink(victim, folder.path() / "shots/0002.png");

  HeadlessOptions options;
  options.keyScript = "a";
  options.snapshotDir = folder.file("shots");
  HeadlessHost host(std::move(options));
  Screen screen;
  host.attach(screen);
  host.takeKey();
  host.leaving("");

  EXPECT_EQ(test::readTextFile(victim), "precious");
  for (const char* name : {"0001.png", "0002.png"}) {
    const fs::path shot = folder.path() / "shots" / name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shot))) << name;
    EXPECT_EQ(test::readTextFile(shot).substr(1, 3), "PNG") << name;
  }
  // Only the two snapshots and the planted link: no temporary file is left.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(folder.path() / "shots"), fs::directory_iterator()), 3);
}

// A snapshot is made as any new file under the umask; one that replaces a
// file keeps that file's permissions.
TEST(OutsideFiles, ASnapshotFollowsTheUmaskAndKeepsTheModeOfTheFileItReplaces) {
  test::ScratchFolder folder;
  const test::ScopedUmask umask(077);
  const Screen screen;
  writePngSnapshot(folder.file("new.png"), screen.pixels());
  EXPECT_EQ(test::modeText(folder.file("new.png")), "600");
  std::ofstream(folder.file("shared.png")) << "old";
  fs::permissions(folder.file("shared.png"), fs::perms(0640));
  writePngSnapshot(folder.file("shared.png"), screen.pixels());
  EXPECT_EQ(test::modeText(folder.file("shared.png")), "640");
  EXPECT_EQ(test::readTextFile(folder.file("shared.png")).substr(1, 3), "PNG");
}

TEST(OutsideFiles, ATracePipeThatNobodyReadsIsAnErrorNotAWait) {
  test::ProgramSandbox box;
  ASSERT_EQ(mkfifo(box.path("pipe").c_str(), 0600), 0);
  const auto run = box.run("menu1", {{"SLATE_TRACE", box.path("pipe")}});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.stderrText,
            "menu1: cannot open trace file " + box.path("pipe") + ": a pipe that nobody reads\n");
}

// Without SLATE_TRACE nobody can read the trace, so a long run must not keep
// it: a million keys would otherwise hold hundreds of megabytes.
TEST(OutsideFiles, ATraceNobodyAskedForIsNotKept) {
  test::ScopedEnvironment env;
  for (const char* name : {"SLATE_KEYS", "SLATE_TRACE", "SLATE_SNAPSHOTS", "SLATE_CLOCK",
                           "SLATE_SNAPSHOT_NEXT", "SLATE_SEED", "SLATE_DATE"}) {
    env.set(name, std::nullopt);
  }
  HeadlessOptions options = headlessOptionsFromEnvironment("menu1");
  for (int i = 0; i < 1000; ++i) options.keyScript += "x ";
  HeadlessHost host(std::move(options));
  Screen screen;
  host.attach(screen);
  while (host.keysLeft() > 0) host.takeKey();
  host.leaving("");
  EXPECT_EQ(host.traceText().size(), 0u);
}

}  // namespace
}  // namespace slate

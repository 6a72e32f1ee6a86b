// Files named from outside (snapshot folders, traces, printer files): a run
// writes only files it owns by name, and nothing it opens can block it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/hosts/headless/headless_host.h"
#include "common/platform/screen.h"
#include "support/program_runner.h"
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
  options.keyTokens = {"a"};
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

}  // namespace
}  // namespace slate

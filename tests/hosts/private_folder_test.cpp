// The private folder a run keeps its block in across chains: whatever ends
// the run, and wherever in the chain, the folder the run made goes; a
// folder it did not make stays, however much it looks like one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/state/block_place.h"
#include "common/state/shared_state.h"
#include "common/state/state_file.h"
#include "support/program_runner.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// menu1 signs Ann in and chains to factpage, whose first wait ends the script.
constexpr const char* kSignInAndChain = "a n n enter enter 4";

std::vector<std::string> privateFolders(const test::ProgramSandbox& box) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(box.dir())) {
    if (entry.path().filename().string().starts_with("slate-")) found.push_back(entry.path());
  }
  return found;
}

std::string blockWithPupil(const std::string& name) {
  auto state = std::make_unique<SharedState>();
  fillMenuDefaults(*state);
  state->pupilName[1] = name;
  return encodeState(*state);
}

// menu1 takes seven snapshots, the last of them 99999999, and chains. What
// it hands on after taking the last snapshot number is what
// factpage takes: it says there are none left when it needs one.
TEST(PrivateFolder, TheLastSnapshotNumberHandedOnIsTakenAndTheFolderGoes) {
  test::ProgramSandbox box;
  box.writeKeys(kSignInAndChain);
  const auto run = box.run(
      "menu1", {{"SLATE_SNAPSHOTS", box.path("shots")}, {"SLATE_SNAPSHOT_NEXT", "99999993"}});
  EXPECT_THAT(run.traceText, HasSubstr("chain t=36000 factpage"));
  EXPECT_EQ(run.stderrText, "factpage: no snapshot numbers are left after 99999999\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_TRUE(fs::exists(box.path("shots/99999999.png")));
  EXPECT_TRUE(privateFolders(box).empty());
}

// A program that takes the private folder over from a chain and cannot
// even start (a setting it refuses) still removes it.
TEST(PrivateFolder, AChainedProgramThatCannotStartRemovesTheFolder) {
  test::ProgramSandbox box;
  // The folder and the environment as menu1's chain leaves them.
  const std::string block = makePrivateBlockPath(box.dir());
  box.writeFile(fs::path(block).lexically_relative(box.dir()), blockWithPupil("Ann"));
  const auto run = box.run("factpage", {{"SLATE_STATE", block},
                                        {"SLATE_STATE_TEMP", privateFolderIdentity(block)},
                                        {"SLATE_SEED", "seven"}});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_THAT(run.stderrText, HasSubstr("SLATE_SEED"));
  EXPECT_TRUE(privateFolders(box).empty());
}

// A folder of the user's own that merely looks like a private one (the same
// name pattern, 0700, a good block in it) is not the run's to remove, even
// with SLATE_STATE_TEMP set from outside: not when menu1 quits, nor when it
// chains to factpage, which the chain's hand-on must not mislead.
TEST(PrivateFolder, AFolderThatOnlyLooksPrivateStays) {
  struct Case {
    const char* keys;
    int status;
  };
  // Ann is signed in: quit at once, or factpage, whose first wait ends the script.
  const Case cases[] = {{"6", 0}, {"4", 3}};
  for (const Case& c : cases) {
    test::ProgramSandbox box;
    const std::string folder = box.path("slate-keep01");
    fs::create_directory(folder);
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
    const std::string block = blockWithPupil("Ann");
    box.writeFile("slate-keep01/state", block);
    box.writeKeys(c.keys);
    const auto run =
        box.run("menu1", {{"SLATE_STATE", folder + "/state"}, {"SLATE_STATE_TEMP", "1"}});
    EXPECT_EQ(run.exitStatus, c.status) << c.keys << ": " << run.stderrText;
    ASSERT_TRUE(fs::exists(folder + "/state")) << c.keys;
    std::unique_ptr<SharedState> kept = std::make_unique<SharedState>();
    std::string problem;
    ASSERT_TRUE(readStateFile(folder + "/state", *kept, problem)) << c.keys << ": " << problem;
    EXPECT_EQ(kept->pupilName[1], "Ann") << c.keys;
  }
}

}  // namespace
}  // namespace slate

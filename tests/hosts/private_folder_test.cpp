// SPDX-License-Identifier: GPL-3.0-or-later
// The private folder a run keeps its block in across chains: whatever ends
// the run, and wherever in the chain, the folder the run made goes; a
// folder it did not make stays, however much it looks like one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/state/private_folder.h"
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

// The folder's device and inode, "2049:1234": what anyone can find with stat.
std::string statIdentity(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return "";
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

// A folder of the user's own that merely looks like a private one (the same
// name pattern, 0700, a good block in it) is not the run's to remove, even
// with SLATE_STATE_TEMP set from outside (to the folder's device and inode
// too, which anyone can find): not when menu1 quits, nor when it chains to
// factpage, which the chain's hand-on must not mislead.
TEST(PrivateFolder, AFolderThatOnlyLooksPrivateStays) {
  struct Case {
    const char* keys;
    int status;
  };
  // Ann is signed in: quit at once, or factpage, whose first wait ends the script.
  const Case cases[] = {{"6", 0}, {"4", 3}};
  for (const Case& c : cases) {
    for (const bool byStat : {false, true}) {
      test::ProgramSandbox box;
      const std::string folder = box.path("slate-keep01");
      fs::create_directory(folder);
      ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
      const std::string block = blockWithPupil("Ann");
      box.writeFile("slate-keep01/state", block);
      box.writeKeys(c.keys);
      const std::string identity = byStat ? statIdentity(folder) : "1";
      const auto run =
          box.run("menu1", {{"SLATE_STATE", folder + "/state"}, {"SLATE_STATE_TEMP", identity}});
      EXPECT_EQ(run.exitStatus, c.status) << c.keys << ": " << run.stderrText;
      ASSERT_TRUE(fs::exists(folder + "/state")) << c.keys << " " << identity;
      std::unique_ptr<SharedState> kept = std::make_unique<SharedState>();
      std::string problem;
      ASSERT_TRUE(readStateFile(folder + "/state", *kept, problem)) << c.keys << ": " << problem;
      EXPECT_EQ(kept->pupilName[1], "Ann") << c.keys;
    }
  }
}

// A file that is not a block, where SLATE_STATE names one in a private
// folder or in one that looks like it, is left as the run says: it and its
// folder stay, while the run goes on in a folder of its own, which goes,
// whether menu1 quits or chains.
TEST(PrivateFolder, AFileSaidToBeLeftAsItIsStays) {
  const std::string notes = "a pupil's notes\n";
  struct Case {
    const char* keys;
    int status;
  };
  for (const Case& c : {Case{"a n n enter enter 6", 0}, Case{kSignInAndChain, 3}}) {
    for (const bool madeByARun : {false, true}) {
      const std::string what = std::string(c.keys) + (madeByARun ? " made by a run" : "");
      test::ProgramSandbox box;
      std::string block = box.path("slate-keep01/state");
      std::string identity;
      if (madeByARun) {
        block = makePrivateBlockPath(box.dir());
        identity = privateFolderIdentity(block);
      } else {
        fs::create_directory(fs::path(block).parent_path());
        ASSERT_EQ(chmod(fs::path(block).parent_path().c_str(), 0700), 0);
        identity = statIdentity(fs::path(block).parent_path());
      }
      box.writeFile(fs::path(block).lexically_relative(box.dir()), notes);
      box.writeKeys(c.keys);
      const auto run = box.run("menu1", {{"SLATE_STATE", block}, {"SLATE_STATE_TEMP", identity}});
      EXPECT_EQ(run.exitStatus, c.status) << what << ": " << run.stderrText;
      EXPECT_THAT(run.stderrText, HasSubstr("leaving the file as it is")) << what;
      EXPECT_EQ(test::readTextFile(block), notes) << what;
      EXPECT_EQ(privateFolders(box), std::vector<std::string>{fs::path(block).parent_path()})
          << what;
    }
  }
}

// A TMPDIR that names no folder the run can use is passed over for /tmp,
// as other programs pass it over: the run makes its private folder there,
// chains and removes it, without a word.
TEST(PrivateFolder, ATmpdirThatCannotBeUsedGivesWayToTmp) {
  test::ProgramSandbox box;
  box.writeFile("a-file", "");
  fs::create_directory(box.path("locked"));
  fs::permissions(box.path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  std::vector<std::optional<std::string>> tmpdirs = {
      std::nullopt, "", "relative", "no-such/folder", box.path("absent"), box.path("a-file")};
  // Root may write in any folder.
  if (::geteuid() != 0) tmpdirs.push_back(box.path("locked"));
  fs::create_directory(box.path("relative"));
  for (const std::optional<std::string>& tmpdir : tmpdirs) {
    const std::string what = tmpdir.value_or("(unset)");
    box.writeKeys(kSignInAndChain);
    box.clearTrace();
    const auto run = box.run("menu1", {{"TMPDIR", tmpdir}});
    EXPECT_EQ(run.exitStatus, 3) << what;
    EXPECT_EQ(run.stderrText, "key script ended\n") << what;
    EXPECT_THAT(run.traceText, HasSubstr("chain t=36000 factpage")) << what;
  }
  EXPECT_TRUE(privateFolders(box).empty());
}

}  // namespace
}  // namespace slate

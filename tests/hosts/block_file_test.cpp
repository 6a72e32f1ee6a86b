// SPDX-License-Identifier: GPL-3.0-or-later
// The block file SLATE_STATE names: a run reads and writes only a file it
// owns by name (absent, or holding a block), never anything else; the
// private folder it makes goes at the end, and only that folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "common/state/state_file.h"
#include "support/program_runner.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using test::ProgramSandbox;
using ::testing::HasSubstr;

// menu1 signs Ann in and chains to factpage, whose first wait ends the script.
constexpr const char* kSignInAndChain = "a n n enter enter 4";
constexpr uid_t kNobody = 65534;

std::string blockWithPupil(const std::string& name) {
  auto state = std::make_unique<SharedState>();
  state->pupilName[1] = name;
  return encodeState(*state);
}

int privateFolders(const ProgramSandbox& box) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(box.dir())) {
    count += entry.path().filename().string().starts_with("slate-");
  }
  return count;
}

bool chained(const test::ProgramRun& run) {
  return run.traceText.find("chain t=36000 factpage") != std::string::npos;
}

// A mistyped SLATE_STATE naming a document or a pipe: said once, left as it
// is, and the pupil's run goes on with its block in a private folder.
TEST(BlockFile, WhatIsNotABlockIsNeverOverwritten) {
  ProgramSandbox box;
  box.writeFile("notes.txt", "a pupil's notes\n");
  ASSERT_EQ(mkfifo(box.path("pipe").c_str(), 0600), 0);
  struct Case {
    const char* file;
    const char* problem;
  };
  for (const Case& c : {Case{"notes.txt", "not a shared state block (bad magic)"},
                        Case{"pipe", "not a regular file"}}) {
    box.writeKeys(kSignInAndChain);
    box.clearTrace();
    const auto run = box.run("menu1", {{"SLATE_STATE", box.path(c.file)}});
    EXPECT_EQ(run.exitStatus, 3) << c.file;
    EXPECT_TRUE(chained(run)) << c.file << ": " << run.stderrText;
    EXPECT_EQ(run.stderrText, "menu1: shared state block " + box.path(c.file) + ": " + c.problem +
                                  "; starting with the launcher's defaults, leaving the file as "
                                  "it is\nkey script ended\n");
    EXPECT_EQ(privateFolders(box), 0) << c.file;
  }
  EXPECT_EQ(box.readFile("notes.txt"), "a pupil's notes\n");
  EXPECT_TRUE(fs::is_fifo(box.path("pipe")));
}

// A file that became something else since the start (here the run's own
// first snapshot, taken under the name SLATE_STATE gives) is not written over
// at the chain: the chain fails with one line and the key script stays too.
TEST(BlockFile, WhatBecameSomethingElseSinceTheStartIsNeverOverwritten) {
  ProgramSandbox box;
  fs::create_directory(box.path("shots"));
  box.writeKeys(kSignInAndChain);
  const std::string shot = box.path("shots/0001.png");
  const auto run =
      box.run("menu1", {{"SLATE_STATE", shot}, {"SLATE_SNAPSHOTS", box.path("shots")}});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.stderrText, "menu1: cannot write shared state block " + shot +
                                ": it holds something other than a shared state block; it is "
                                "left as it is\n");
  EXPECT_EQ(box.readFile("shots/0001.png").substr(0, 4), "\x89PNG");
  EXPECT_EQ(box.readFile("keys"), kSignInAndChain);
}

// A block another user could have put there is not taken, nor written.
TEST(BlockFile, ABlockOthersCouldHaveWrittenIsNotUsed) {
  ProgramSandbox box;
  const std::string eve = blockWithPupil("Eve");
  fs::create_directory(box.path("shared"));
  fs::permissions(box.path("shared"), fs::perms::all | fs::perms::sticky_bit);
  box.writeFile("shared/state", eve);
  fs::create_directory(box.path("other"));
  box.writeFile("other/state", eve);
  std::vector<std::pair<std::string, std::string>> cases = {
      {"shared/state", "any user may write in its folder " + box.path("shared")}};
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(box.path("other/state").c_str(), kNobody, kNobody), 0);
    cases.push_back({"other/state", "it belongs to another user"});
  }
  for (const auto& [file, problem] : cases) {
    box.writeKeys(kSignInAndChain);
    box.clearTrace();
    const auto run = box.run("menu1", {{"SLATE_STATE", box.path(file)}});
    EXPECT_EQ(run.exitStatus, 3) << file;
    // Eve's block would have skipped the sign-in; the keys then do nothing.
    EXPECT_TRUE(chained(run)) << file << ": " << run.stderrText;
    EXPECT_THAT(run.stderrText, HasSubstr("menu1: shared state block " + box.path(file) + ": " +
                                          problem + "; starting with the launcher's defaults"));
    EXPECT_EQ(box.readFile(file), eve) << file;
    EXPECT_EQ(privateFolders(box), 0) << file;
  }
}

// SLATE_STATE_TEMP=1 from outside does not make a block the user keeps a
// private one: it stays after the run.
TEST(BlockFile, OnlyTheRunnersOwnFolderIsRemoved) {
  ProgramSandbox box;
  box.writeFile("kept", blockWithPupil("Ann"));
  box.writeKeys("6");  // Ann is signed in: quit at once
  const auto run = box.run("menu1", {{"SLATE_STATE", box.path("kept")}, {"SLATE_STATE_TEMP", "1"}});
  EXPECT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_TRUE(fs::exists(box.path("kept")));
}

// The block a chain writes where SLATE_STATE names it holds the pupil and
// is this user's alone; its temporary name is gone.
TEST(BlockFile, AChainWritesABlockOnlyThisUserReads) {
  ProgramSandbox box;
  box.writeKeys(kSignInAndChain);
  const auto run = box.run("menu1", {{"SLATE_STATE", box.path("state")}});
  ASSERT_TRUE(chained(run)) << run.stderrText;

  struct stat info {};
  ASSERT_EQ(::stat(box.path("state").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  auto state = std::make_unique<SharedState>();
  std::string problem;
  ASSERT_TRUE(readStateFile(box.path("state"), *state, problem)) << problem;
  EXPECT_EQ(state->pupilName[1], "ann");
  for (const auto& entry : fs::directory_iterator(box.dir())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("state.")) << entry.path();
  }
}

// A chain puts the new block in place only once the key script has been
// handed on: whichever of the two cannot be written, both stay as they were.
TEST(BlockFile, AFailedChainLeavesTheBlockAndTheScriptAsTheyWere) {
  ProgramSandbox box;
  // A name so long that no temporary file can be made beside it.
  const std::string longName(250, 'b');
  const std::string oldBlock = blockWithPupil("");
  struct Case {
    std::string block;
    bool scriptReadOnly;
    const char* fault;
  };
  for (const Case& c : {Case{"state", true, "cannot write key script"},
                        Case{longName, false, "cannot write shared state block"}}) {
    box.writeFile(c.block, oldBlock);
    box.writeKeys(kSignInAndChain);
    fs::permissions(box.path("keys"), c.scriptReadOnly
                                          ? fs::perms::owner_read
                                          : fs::perms::owner_read | fs::perms::owner_write);
    const auto run = box.run("menu1", {{"SLATE_STATE", box.path(c.block)}});
    EXPECT_EQ(run.exitStatus, 1) << c.fault;
    EXPECT_THAT(run.stderrText, HasSubstr(c.fault));
    EXPECT_EQ(box.readFile(c.block), oldBlock) << c.fault;
    EXPECT_EQ(box.readFile("keys"), kSignInAndChain) << c.fault;
    fs::permissions(box.path("keys"), fs::perms::owner_read | fs::perms::owner_write);
  }
  // No temporary file of either is left behind.
  for (const auto& entry : fs::directory_iterator(box.dir())) {
    EXPECT_EQ(entry.path().filename().string().find(".XXX"), std::string::npos);
    EXPECT_LE(entry.path().filename().string().size(), longName.size());
  }
}

}  // namespace
}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// What a program takes from its own folder (the modules it opens, the
// sibling it chains to) is taken only when nobody but its owner, this user
// or root, could have put it there; otherwise the use fails with one line
// that names the file and the fault.
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_runner.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using test::ProgramSandbox;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr uid_t kNobody = 65534;
constexpr fs::perms kProgramMode = fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec;

// Copies of menu1, factpage and the two modules in box's folder "copies",
// each mode 0755; returns the folder.
std::string copyPrograms(const ProgramSandbox& box) {
  const fs::path folder = box.path("copies");
  fs::create_directory(folder);
  fs::permissions(folder, kProgramMode);
  for (const char* file : {"menu1", "factpage", "slate-desktop.so", "slate-printing.so"}) {
    fs::copy_file(fs::path(SLATE_BIN_DIR) / file, folder / file);
    fs::permissions(folder / file, kProgramMode);
  }
  return folder.string();
}

// The copy's name as the sandbox, which runs programs from SLATE_BIN_DIR, takes it.
std::string copied(const std::string& folder, const char* program) {
  return fs::relative(fs::path(folder) / program, SLATE_BIN_DIR).string();
}

struct Uses {
  test::ProgramRun window;    // factpage opening its window
  test::ProgramRun printing;  // factpage's first job, to a PDF folder
  test::ProgramRun chain;     // menu1 signing a pupil in and chaining to factpage
};

Uses useTheCopies(ProgramSandbox& box, const std::string& folder) {
  Uses uses;
  // No window can open, so that one that is not refused fails at once too.
  uses.window = box.run(copied(folder, "factpage"),
                        {{"SLATE_HOST", std::nullopt}, {"SDL_VIDEODRIVER", "no-such-driver"}});
  box.writeKeys("space 1 space space 2");
  box.clearTrace();
  uses.printing =
      box.run(copied(folder, "factpage"), {{"SLATE_PRINTER", "pdf:" + box.path("pdf")}});
  box.writeKeys("a n n enter enter 4");
  box.clearTrace();
  uses.chain = box.run(copied(folder, "menu1"));
  return uses;
}

TEST(OwnFolder, WhatOthersCouldHavePutThereIsRefused) {
  struct Case {
    const char* loosened;  // a file of the copies, or "" for their folder
    fs::perms mode;
    std::string fault;  // after "refusing PATH: "
  };
  std::vector<Case> cases = {
      {"", kProgramMode | fs::perms::group_write, "its group may write in its folder "},
      {"", fs::perms::all, "any user may write in its folder "},
      {"slate-desktop.so", kProgramMode | fs::perms::others_write, "any user may write to it"},
      {"slate-printing.so", kProgramMode | fs::perms::group_write, "its group may write to it"},
      {"factpage", kProgramMode | fs::perms::others_write, "any user may write to it"},
  };
  for (const Case& c : cases) {
    ProgramSandbox box;
    const std::string folder = copyPrograms(box);
    const std::string loosened = c.loosened[0] == '\0' ? folder : folder + "/" + c.loosened;
    fs::permissions(loosened, c.mode);
    // A group of others: the user's own private group may write (below).
    if ((c.mode & fs::perms::group_write) != fs::perms::none) {
      if (geteuid() != 0) GTEST_SKIP() << "giving a file to another group needs root";
      ASSERT_EQ(chown(loosened.c_str(), static_cast<uid_t>(-1), kNobody), 0);
    }
    const std::string fault = c.fault + (c.loosened[0] == '\0' ? folder : "");
    const Uses uses = useTheCopies(box, folder);
    const std::string what = loosened + " " + c.fault;
    const auto refused = [&](const char* file) {
      return c.loosened[0] == '\0' || std::string(c.loosened) == file;
    };
    if (refused("slate-desktop.so")) {
      EXPECT_EQ(uses.window.exitStatus, 1) << what;
      EXPECT_EQ(uses.window.stderrText, "factpage: cannot open the window: refusing " + folder +
                                            "/slate-desktop.so: " + fault + "\n")
          << what;
    }
    if (refused("slate-printing.so")) {
      EXPECT_EQ(uses.printing.exitStatus, 1) << what;
      const std::string line = "cannot print: refusing " + folder + "/slate-printing.so: " + fault;
      EXPECT_THAT(uses.printing.stderrText, HasSubstr(line)) << what;
      EXPECT_THAT(uses.printing.traceText, HasSubstr(line)) << what;
      EXPECT_FALSE(fs::exists(box.path("pdf"))) << what;
    } else {
      EXPECT_EQ(uses.printing.exitStatus, 3) << what << ": " << uses.printing.stderrText;
    }
    if (refused("factpage")) {
      const std::string line =
          "menu1: cannot chain to factpage: refusing " + folder + "/factpage: " + fault + "\n";
      EXPECT_EQ(uses.chain.exitStatus, 1) << what;
      EXPECT_EQ(uses.chain.stderrText, line) << what;
      EXPECT_THAT(uses.chain.traceText, Not(HasSubstr("chain t="))) << what;
    } else {
      EXPECT_EQ(uses.chain.exitStatus, 3) << what << ": " << uses.chain.stderrText;
    }
  }
}

// A umask of 002 makes the build's folder group-writable; where the group
// is the user's own private one, nobody else can write there.
TEST(OwnFolder, AFolderOnlyTheUsersPrivateGroupMayWriteIsTaken) {
  const passwd* user = getpwuid(geteuid());
  const group* own = getgrgid(getegid());
  if (user == nullptr || own == nullptr || std::string(own->gr_name) != user->pw_name) {
    GTEST_SKIP() << "this user has no private group";
  }
  ProgramSandbox box;
  const std::string folder = copyPrograms(box);
  ASSERT_EQ(chown(folder.c_str(), static_cast<uid_t>(-1), getegid()), 0);
  fs::permissions(folder, kProgramMode | fs::perms::group_write);
  const Uses uses = useTheCopies(box, folder);
  EXPECT_EQ(uses.printing.exitStatus, 3) << uses.printing.stderrText;
  EXPECT_EQ(uses.chain.exitStatus, 3) << uses.chain.stderrText;
  EXPECT_THAT(uses.chain.traceText, HasSubstr("chain t=36000 factpage"));
}

// The user's own folder (as the build's is) and root's (as the installed
// one is) are taken; another user's is not.
TEST(OwnFolder, OnlyThisUsersOrRootsFolderIsTaken) {
  ProgramSandbox box;
  const std::string folder = copyPrograms(box);
  const Uses own = useTheCopies(box, folder);
  EXPECT_THAT(own.window.stderrText, HasSubstr("factpage: cannot open a window (video: "));
  EXPECT_THAT(own.window.stderrText, Not(HasSubstr("refusing")));
  EXPECT_EQ(own.printing.exitStatus, 3) << own.printing.stderrText;
  EXPECT_FALSE(fs::is_empty(box.path("pdf")));
  EXPECT_EQ(own.chain.exitStatus, 3) << own.chain.stderrText;
  EXPECT_THAT(own.chain.traceText, HasSubstr("chain t=36000 factpage"));

  if (geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
  const Uses others = useTheCopies(box, folder);
  EXPECT_EQ(others.chain.stderrText, "menu1: cannot chain to factpage: refusing " + folder +
                                         "/factpage: its folder " + folder +
                                         " belongs to another user\n");
}

}  // namespace
}  // namespace slate

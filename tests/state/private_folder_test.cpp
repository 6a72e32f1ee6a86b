// SPDX-License-Identifier: GPL-3.0-or-later
// The private folder's removal: by the run that made it, with its token, or
// by a later start once that run has ended; either way only a folder that
// holds its owner file and blocks, and never anything that only looks like
// such a folder.
#include "common/state/private_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "common/state/state_file.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

std::string aBlock() {
  auto state = std::make_unique<SharedState>();
  return encodeState(*state);
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The owner file's fields: PID, start time, token.
std::vector<std::string> ownerFields(const fs::path& folder) {
  std::istringstream in(readFile(folder / "owner"));
  std::vector<std::string> fields;
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

void writeOwner(const fs::path& folder, const std::string& pid, const std::string& start) {
  const std::vector<std::string> fields = ownerFields(folder);
  writeFile(folder / "owner", pid + " " + start + " " + fields.at(2) + "\n");
}

// A PID no process has any more: a child's, once it has ended.
std::string endedPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return std::to_string(child);
}

// A private folder in base as a run makes it, with its block written.
fs::path madeFolder(const fs::path& base) {
  const fs::path block = makePrivateBlockPath(base.string());
  writeFile(block, aBlock());
  return block.parent_path();
}

// A private folder made by a process that has ended since, and that its
// parent (this test) has not reaped yet: a zombie, which reap() ends.
struct Zombie {
  pid_t pid = -1;
  fs::path folder;
  void reap() const {
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
  }
};
Zombie zombieWithAFolder(const fs::path& base) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    const std::string folder = madeFolder(base).string();
    ssize_t written = write(ends[1], folder.data(), folder.size());
    _exit(written == static_cast<ssize_t>(folder.size()) ? 0 : 1);
  }
  close(ends[1]);
  std::string folder;
  char buffer[256];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) folder.append(buffer, got);
  close(ends[0]);
  // Waits for its end without reaping it.
  siginfo_t info{};
  waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
  return {child, folder};
}

TEST(PrivateFolderRemoval, IsRemovedByItsTokenOnlyAndOnlyWithNothingButBlocks) {
  test::ScratchFolder scratch;
  const fs::path folder = madeFolder(scratch.path());
  const std::string block = (folder / "state").string();
  const std::string token = privateFolderIdentity(block);
  ASSERT_EQ(token.size(), 32u);
  EXPECT_EQ(ownerFields(folder).at(0), std::to_string(getpid()));

  // Another token, and the folder's device and inode, are not its token.
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  for (const std::string& wrong :
       {std::string(), std::string(32, '0'),
        std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino)}) {
    EXPECT_FALSE(removePrivateFolder(block, wrong)) << wrong;
    EXPECT_TRUE(fs::exists(block)) << wrong;
  }

  // A file that is not a block keeps all of it.
  for (const char* name : {"notes.txt", "state"}) {
    const std::string kept = readFile(folder / name);
    writeFile(folder / name, "a pupil's notes\n");
    EXPECT_FALSE(removePrivateFolder(block, token)) << name;
    EXPECT_EQ(readFile(folder / name), "a pupil's notes\n") << name;
    EXPECT_TRUE(fs::exists(folder / "owner")) << name;
    if (kept.empty()) {
      fs::remove(folder / name);
    } else {
      writeFile(folder / name, kept);
    }
  }

  // The block and a temporary of it cut short go, and so does the folder.
  writeFile(folder / "state.a1B2c3", "SLATE");
  EXPECT_TRUE(removePrivateFolder(block, token));
  EXPECT_FALSE(fs::exists(folder));
}

// A later start removes what a run that has ended left, and nothing else.
TEST(PrivateFolderRemoval, OnlyEndedRunsFoldersAreRemovedAtTheStart) {
  test::ScratchFolder scratch;
  const fs::path base = scratch.path();
  const auto ended = [&](const fs::path& folder) { writeOwner(folder, endedPid(), "1"); };
  Zombie zombie;
  struct Case {
    const char* what;
    std::function<fs::path()> make;  // the folder, or the link to it
    bool removed;
  };
  const Case cases[] = {
      {"a run's that ended",
       [&] {
         const fs::path folder = madeFolder(base);
         ended(folder);
         writeFile(folder / "state.Ab12Cd", "");  // a temporary of the block, cut short
         return folder;
       },
       true},
      {"a run's that ended, not yet reaped",
       [&] {
         zombie = zombieWithAFolder(base);
         return zombie.folder;
       },
       true},
      {"a run's whose PID another process has now",
       [&] {
         const fs::path folder = madeFolder(base);
         writeOwner(folder, std::to_string(getpid()), "1");
         return folder;
       },
       true},
      {"a live run's", [&] { return madeFolder(base); }, false},
      {"one with a file that is no block",
       [&] {
         const fs::path folder = madeFolder(base);
         ended(folder);
         writeFile(folder / "notes.txt", "a pupil's notes\n");
         return folder;
       },
       false},
      {"one whose block is no block",
       [&] {
         const fs::path folder = madeFolder(base);
         ended(folder);
         writeFile(folder / "state", "a pupil's notes\n");
         return folder;
       },
       false},
      {"one without an owner file",
       [&] {
         const fs::path folder = madeFolder(base);
         fs::remove(folder / "owner");
         return folder;
       },
       false},
      {"one whose owner file is no owner file",
       [&] {
         const fs::path folder = madeFolder(base);
         writeFile(folder / "owner", "1 2\n");
         return folder;
       },
       false},
      {"one whose owner's start could not be told",
       [&] {
         const fs::path folder = madeFolder(base);
         writeOwner(folder, endedPid(), "-");
         return folder;
       },
       false},
      {"one others may enter",
       [&] {
         const fs::path folder = madeFolder(base);
         ended(folder);
         fs::permissions(folder,
                         fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
         return folder;
       },
       false},
      {"a link to an ended run's folder elsewhere",
       [&] {
         fs::create_directory(base / "elsewhere");
         const fs::path folder = madeFolder(base / "elsewhere");
         ended(folder);
         const fs::path link = base / "slate-link01";
         fs::create_directory_symlink(folder, link);
         return link;
       },
       false},
  };
  std::vector<fs::path> made;
  for (const Case& c : cases) made.push_back(c.make());
  fs::path otherUsers;
  if (geteuid() == 0) {
    otherUsers = madeFolder(base);
    ended(otherUsers);
    ASSERT_EQ(chown(otherUsers.c_str(), kNobody, kNobody), 0);
  }

  removeFoldersOfEndedRuns(base.string());
  zombie.reap();

  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(!fs::exists(fs::symlink_status(made[i])), cases[i].removed) << cases[i].what;
    if (!cases[i].removed) {
      const fs::path folder = fs::is_symlink(made[i]) ? fs::read_symlink(made[i]) : made[i];
      EXPECT_TRUE(fs::exists(folder / "state")) << cases[i].what;
    }
  }
  if (!otherUsers.empty()) {
    EXPECT_TRUE(fs::exists(otherUsers / "state")) << "another user's";
  }
}

}  // namespace
}  // namespace slate

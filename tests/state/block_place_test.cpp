// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/state/block_place.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/state/private_folder.h"
#include "common/state/state_file.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr uid_t kNobody = 65534;

void writeBlock(const std::string& path) {
  auto state = std::make_unique<SharedState>();
  std::ofstream(path, std::ios::binary) << encodeState(*state);
}

// What SLATE_STATE may name: the block is read from and written to only a
// file this user owns by name, in a folder not every user can write.
TEST(BlockPlace, OnlyThisUsersFilesInFoldersNobodyElseWrites) {
  test::ScratchFolder scratch;
  const fs::path own = scratch.path() / "own";
  fs::create_directory(own);
  fs::permissions(own, fs::perms::owner_all);
  const std::string block = (own / "block").string();
  writeBlock(block);
  std::ofstream(own / "notes.txt") << "a pupil's notes\n";
  std::ofstream(own / "damaged") << "SLATEBLK\x01";  // a block cut short is still a block
  fs::create_symlink(block, own / "link");

  struct Case {
    std::string path;
    fs::perms folderMode;
    std::string unsafe;      // "" for a safe place
    std::string unreplaced;  // "" when a block may replace it
  };
  const Case cases[] = {
      {(own / "absent").string(), fs::perms::owner_all, "", ""},
      {block, fs::perms::owner_all, "", ""},
      {(own / "notes.txt").string(), fs::perms::owner_all, "", "other than a shared state block"},
      {(own / "damaged").string(), fs::perms::owner_all, "", ""},
      {(own / "link").string(), fs::perms::owner_all, "a symbolic link", "a symbolic link"},
      {"/dev/null", fs::perms::owner_all, "not a regular file", "not a regular file"},
      {block, fs::perms::all, "any user may write", "any user may write"},
      {block, fs::perms::all | fs::perms::sticky_bit, "any user may write", "any user may write"},
      // A group of one's own is the usual set-up: nobody else is in it.
      {block, fs::perms::owner_all | fs::perms::group_all, "", ""},
  };
  for (const Case& c : cases) {
    fs::permissions(own, c.folderMode);
    const std::string unsafe = unsafeBlockPlace(c.path);
    const std::string unreplaced = unreplaceableByBlock(c.path);
    if (c.unsafe.empty()) {
      EXPECT_EQ(unsafe, "") << c.path;
    } else {
      EXPECT_THAT(unsafe, HasSubstr(c.unsafe)) << c.path;
    }
    if (c.unreplaced.empty()) {
      EXPECT_EQ(unreplaced, "") << c.path;
    } else {
      EXPECT_THAT(unreplaced, HasSubstr(c.unreplaced)) << c.path;
    }
  }
  fs::permissions(own, fs::perms::owner_all);

  if (::geteuid() != 0) GTEST_SKIP() << "making files of another user needs root";
  ASSERT_EQ(::chown(block.c_str(), kNobody, kNobody), 0);
  EXPECT_THAT(unsafeBlockPlace(block), HasSubstr("belongs to another user"));
  ASSERT_EQ(::chown(block.c_str(), 0, 0), 0);
  ASSERT_EQ(::chown(own.c_str(), kNobody, kNobody), 0);
  EXPECT_THAT(unsafeBlockPlace(block), HasSubstr("folder " + own.string() + " belongs to another"));
}

TEST(BlockPlace, OnlyTheRunnersOwnPrivateFoldersCountAsPrivate) {
  test::ScratchFolder scratch;
  const std::string path = makePrivateBlockPath(scratch.path().string());
  EXPECT_EQ(fs::path(path).parent_path().parent_path(), scratch.path());
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(isPrivateBlockPath(path));
  EXPECT_EQ(unsafeBlockPlace(path), "");

  // A block the user keeps, or a folder that only looks like a private one.
  EXPECT_FALSE(isPrivateBlockPath(scratch.file("state")));
  EXPECT_FALSE(isPrivateBlockPath(fs::path(path).replace_filename("notes.txt").string()));
  fs::create_directory(scratch.path() / "slate-abc");
  EXPECT_FALSE(isPrivateBlockPath(scratch.file("slate-abc/state")));
  fs::permissions(fs::path(path).parent_path(), fs::perms::owner_all | fs::perms::group_read);
  EXPECT_FALSE(isPrivateBlockPath(path));
}

}  // namespace
}  // namespace slate

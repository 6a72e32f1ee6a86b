// SPDX-License-Identifier: GPL-3.0-or-later
// desktop/slate-start, which scripts/run and the desktop entries start the
// programs through: the score folder in the user's data folder, made when
// needed, unless SLATE_SCORES_DIR names one; the current directory kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/pdf_tools.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;

TEST(SlateStart, GivesTheProgramTheUsersScoreFolderUnlessOneIsSetOrConfigured) {
  test::ScratchFolder folder;
  const fs::path bin = folder.path() / "bin";
  fs::create_directory(bin);
  // A stand-in program that says where it would keep scores.
  std::ofstream(bin / "menu1") << "#!/bin/sh\necho \"$SLATE_SCORES_DIR|$(pwd)|$*\"\n";
  fs::permissions(bin / "menu1", fs::perms::owner_all);
  fs::copy_file(bin / "menu1", bin / "slate-scores");
  const std::string start = SLATE_SOURCE_DIR "/desktop/slate-start";
  const fs::path home = folder.path() / "home";
  const fs::path here = folder.path() / "here";
  fs::create_directories(here);
  // A configuration file's class folder is the programs' to read: none is set.
  fs::create_directories(folder.path() / "config/slate");
  std::ofstream(folder.path() / "config/slate/slate.conf")
      << "# the class's folder\n class-folder = https://school.example/dav/4B/\n";
  struct Case {
    std::string settings;
    std::string arguments;
    std::string says;
    fs::path made;
  };
  const std::string base = "env -i PATH=/usr/bin:/bin HOME=" + home.string() + " ";
  const Case cases[] = {
      {"", "", (home / ".local/share/slate").string() + "|" + here.string() + "|",
       home / ".local/share/slate"},
      {"XDG_DATA_HOME=" + folder.file("data"), "slate-scores --pdf --open",
       folder.file("data") + "/slate|" + here.string() + "|--pdf --open",
       folder.path() / "data/slate"},
      {"SLATE_SCORES_DIR=" + folder.file("class"), "menu1",
       folder.file("class") + "|" + here.string() + "|", folder.path() / "class"},
      {"XDG_CONFIG_HOME=" + folder.file("config"), "menu1", "|" + here.string() + "|", here},
      {"XDG_CONFIG_DIRS=/nowhere:" + folder.file("config"), "menu1", "|" + here.string() + "|",
       here},
  };
  for (const Case& c : cases) {
    const std::string said =
        test::commandOutput("cd '" + here.string() + "' && " + base + c.settings + " " + start +
                            " '" + bin.string() + "' " + c.arguments + " 2>&1");
    EXPECT_EQ(said, c.says + "\n") << c.settings;
    EXPECT_TRUE(fs::is_directory(c.made)) << c.made;
  }
}

}  // namespace
}  // namespace slate

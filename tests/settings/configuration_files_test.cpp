// SPDX-License-Identifier: GPL-3.0-or-later
// slate.conf: the user's file over the system's (the first of
// XDG_CONFIG_DIRS over the later ones), the variable over both, and a bad
// line said by file, line and fault.
#include "common/settings/configuration_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/platform/errors.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;

class ConfigurationFilesTest : public ::testing::Test {
 protected:
  void write(const std::string& folder, const std::string& text) {
    fs::create_directories(scratch_.path() / folder / "slate");
    std::ofstream(scratch_.path() / folder / "slate/slate.conf") << text;
  }
  std::string scoresDir(std::map<std::string, std::string> variables) {
    variables.try_emplace("XDG_CONFIG_DIRS",
                          scratch_.file("first") + ":" + scratch_.file("second"));
    variables.try_emplace("XDG_CONFIG_HOME", scratch_.file("user"));
    const SettingSource source = withConfigurationFiles([variables](const char* name) {
      const auto found = variables.find(name);
      return found != variables.end() ? found->second : std::string();
    });
    return SettingReader(source).text(Setting::ScoresDir);
  }

  test::ScratchFolder scratch_;
};

TEST_F(ConfigurationFilesTest, TheUsersFileWinsOverTheSystemsAndTheVariableOverBoth) {
  EXPECT_EQ(scoresDir({}), "");
  write("second", "class-folder = /srv/second\n");
  EXPECT_EQ(scoresDir({}), "/srv/second");
  write("first", "# the school's\n\n  class-folder=https://school.example/dav/4B/  \n");
  EXPECT_EQ(scoresDir({}), "https://school.example/dav/4B/");
  write("user", "class-folder = /home/me/class\r\n");
  EXPECT_EQ(scoresDir({}), "/home/me/class");
  EXPECT_EQ(scoresDir({{"SLATE_SCORES_DIR", "/srv/set"}}), "/srv/set");
  // Without XDG_CONFIG_HOME the user's file is in ~/.config; without
  // XDG_CONFIG_DIRS the system's is /etc/xdg's.
  write("home/.config", "class-folder = /home/me/other\n");
  EXPECT_EQ(scoresDir({{"XDG_CONFIG_HOME", ""}, {"HOME", scratch_.file("home")}}),
            "/home/me/other");
  EXPECT_EQ(
      configurationFiles(
          [](const char* name) { return std::string(name) == "HOME" ? "/home/me" : ""; }),
      (std::vector<std::string>{"/etc/xdg/slate/slate.conf", "/home/me/.config/slate/slate.conf"}));
}

TEST_F(ConfigurationFilesTest, ABadLineIsSaidByFileLineAndFault) {
  const std::string file = scratch_.file("user") + "/slate/slate.conf";
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {"# ours\nclass-folder /srv/class\n",
       file + " line 2: no '=' in \"class-folder /srv/class\" (a line is key = value)"},
      {"class-fodler = /srv/class\n",
       file + " line 1: unknown key \"class-fodler\" (known: class-folder)"},
      {"\n\n\nclass-folder =\n", file + " line 4: no value for class-folder"},
  };
  for (const auto& c : cases) {
    write("user", c.text);
    try {
      scoresDir({});
      ADD_FAILURE() << "taken: " << c.text;
    } catch (const PlatformError& error) {
      EXPECT_EQ(std::string(error.what()), c.says);
    }
  }
  // The variable set, the files are not read at all.
  EXPECT_EQ(scoresDir({{"SLATE_SCORES_DIR", "/srv/set"}}), "/srv/set");
}

}  // namespace
}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The real executables with a class folder on a real WebDAV server: several
// computers finishing drills for the same pupils at once keep every drill,
// a drill finished while the server is away is sent once when it is back,
// menu1 says at sign-in when results cannot be saved, and slate.conf names
// the folder for every account.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/class_folder/folder_merge.h"
#include "common/class_folder/folder_url.h"
#include "common/drill/score_file.h"
#include "support/child_processes.h"
#include "support/dav_server.h"
#include "support/program_runner.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::vector<std::string> entryIds(const std::string& history) {
  return historyIds(history);
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// A computer of the class: a sandbox with a home of its own (its ~/.netrc,
// its local copy under ~/.local/state) and no configuration file unless the
// test writes one.
struct Computer {
  test::ProgramSandbox box;
  fs::path home = box.dir() / "home";

  test::ProgramSandbox::Variables settings(const std::string& scoresDir) const {
    test::ProgramSandbox::Variables variables{
        {"HOME", home.string()},
        {"XDG_CONFIG_HOME", (home / ".config").string()},
        {"XDG_CONFIG_DIRS", (box.dir() / "etc-xdg").string()},
        {"XDG_STATE_HOME", std::nullopt},
    };
    if (!scoresDir.empty()) variables["SLATE_SCORES_DIR"] = scoresDir;
    return variables;
  }
  fs::path copy(const std::string& url) const {
    return home / ".local/state/slate/class-folders" / localCopyName(url);
  }
  std::size_t queued(const std::string& url) const {
    std::size_t n = 0;
    for (const auto& item : fs::directory_iterator(copy(url) / "queue")) {
      n += item.is_regular_file() ? 1 : 0;
    }
    return n;
  }
};

// Signs in, runs quizzer's option 4 (or 3, with its continue prompts) with
// three problems drills times ("Do it again" between them), and stops.
std::string drillKeys(const std::string& name, int drills, char answer = '5', int option = 4) {
  std::string keys;
  for (const char c : name) keys += std::string(1, c) + " ";
  keys += "enter 4 B enter 2\n";
  const std::string one = std::string(1, answer) + (option == 3 ? " space " : " ");
  for (int i = 0; i < drills; ++i) {
    keys += std::to_string(option) + " 3 enter " + one + one + one +
            std::string(i + 1 < drills ? "1" : "4") + "\n";
  }
  return keys;
}
constexpr std::string_view kSignInAndQuit = "S a m enter 4 B enter 6\n";

class ClassFolderProgramsTest : public ::testing::Test {
 protected:
  test::DavServer server_;
};

TEST_F(ClassFolderProgramsTest, ComputersFinishingDrillsAtOnceKeepEveryDrill) {
  constexpr int kComputers = 4;
  constexpr int kDrills = 4;
  std::vector<std::unique_ptr<Computer>> computers;
  for (int i = 0; i < kComputers; ++i) {
    computers.push_back(std::make_unique<Computer>());
    server_.writeNetrc(computers.back()->home);
    // Two computers for each pupil, each in a group of its own of the
    // pupil's record: both groups must be kept.
    computers.back()->box.writeKeys(
        drillKeys(i < 2 ? "Sam" : "Pat", kDrills, static_cast<char>('3' + i), i % 2 == 0 ? 4 : 3));
  }
  const std::vector<int> statuses = test::runTogether(kComputers, [&](int i) {
    auto settings = computers[static_cast<std::size_t>(i)]->settings(server_.url);
    settings["SLATE_SEED"] = std::to_string(100 + i);
    return computers[static_cast<std::size_t>(i)]->box.run("menu1", settings).exitStatus;
  });
  const std::string history = server_.read("History.tsv");
  std::set<std::string> serverIds;
  for (const std::string& id : entryIds(history)) serverIds.insert(id);
  EXPECT_EQ(entryIds(history).size(), static_cast<std::size_t>(kComputers * kDrills));
  EXPECT_EQ(serverIds.size(), static_cast<std::size_t>(kComputers * kDrills));
  for (int i = 0; i < kComputers; ++i) {
    const Computer& computer = *computers[static_cast<std::size_t>(i)];
    EXPECT_EQ(statuses[static_cast<std::size_t>(i)], 0) << "computer " << i;
    const std::string trace = computer.box.readFile("trace.txt");
    EXPECT_EQ(count(trace, "Saved to the class folder"), kDrills) << "computer " << i;
    EXPECT_EQ(computer.queued(server_.url), 0u) << "computer " << i;
  }
  // Each pupil's record holds the latest drill of each group, and the
  // records are in the order the pupils first reached the server.
  const std::string scores = server_.read("Scores.DAT");
  EXPECT_EQ(scoreFileFault(scores), "");
  EXPECT_EQ(scores.size(), 2u * kScoreRecordLength);
  EXPECT_EQ(scores, withLatestDrills("", history));
  // How hard the server was pressed: every write refused as changed, every
  // lock another computer held.
  const std::string log = server_.accessLog();
  const std::regex conflict("\"PUT [^\"]*\" 412");
  const std::regex locked("\"LOCK [^\"]*\" 423");
  const auto matches = [&](const std::regex& pattern) {
    return std::distance(std::sregex_iterator(log.begin(), log.end(), pattern),
                         std::sregex_iterator());
  };
  std::cout << "class folder: " << kComputers << " computers, " << kComputers * kDrills
            << " drills, " << count(log, "\"PUT ") << " writes, " << matches(conflict)
            << " refused as changed, " << count(log, "\"LOCK ") << " locks asked, "
            << matches(locked) << " of them waited for\n";
}

TEST_F(ClassFolderProgramsTest, ADrillFinishedWhileTheServerIsAwayIsSentOnceWhenItIsBack) {
  Computer computer;
  server_.writeNetrc(computer.home);
  server_.stop();
  // One drill, then back to the menu, which shows it, and quit.
  computer.box.writeKeys("S a m enter 4 B enter 2\n4 3 enter 5 5 5 2\n6\n");
  const test::ProgramRun away = computer.box.run("menu1", computer.settings(server_.url));
  EXPECT_EQ(away.exitStatus, 0) << away.stderrText;
  EXPECT_THAT(away.traceText, HasSubstr("notice t=36004.2 Saved here; it will be sent to the "
                                        "class folder when the server answers\n"));
  // A server that does not answer is no problem at sign-in.
  EXPECT_THAT(away.traceText, Not(HasSubstr("Results cannot be saved")));
  EXPECT_EQ(computer.queued(server_.url), 1u);
  // menu1 shows the drill from the local copy meanwhile.
  EXPECT_THAT(away.traceText, HasSubstr("4: 0 of 3"));

  server_.start();
  for (int run = 0; run < 2; ++run) {
    computer.box.writeKeys(kSignInAndQuit);
    EXPECT_EQ(computer.box.run("menu1", computer.settings(server_.url)).exitStatus, 0);
    EXPECT_EQ(computer.queued(server_.url), 0u);
    EXPECT_EQ(entryIds(server_.read("History.tsv")).size(), 1u) << "run " << run;
  }
}

TEST_F(ClassFolderProgramsTest, Menu1SaysAtSignInWhenResultsCannotBeSaved) {
  struct Case {
    const char* what;
    std::string scoresDir;  // relative to the sandbox, or a URL
    bool rightPassword;
    std::string reason;  // in the strip's notice
  };
  const Case cases[] = {
      {"a folder that is not there", "absent", true,
       "cannot use the folder @/absent: No such file or directory"},
      {"a score file that is a folder", "class", true, "@/class/Scores.DAT is not a file"},
      {"a wrong password", server_.url, false,
       "The server refused the name or password for the class folder " + server_.url +
           ": set them in ~/.netrc"},
      {"no such class folder", server_.at("/dav/5C/"), true,
       "There is no class folder " + server_.at("/dav/5C/") + " on the server"},
      {"a sign-in page", server_.at("/login/4B/"), true,
       "The server sent a sign-in page instead of the class folder"},
      {"a password in the URL", "http://teacher:pw@127.0.0.1/dav/4B/", true,
       "holds a password: leave it out of the URL and put it in ~/.netrc"},
      {"a working class folder", server_.url, true, ""},
  };
  for (const Case& c : cases) {
    Computer computer;
    server_.writeNetrc(computer.home, c.rightPassword);
    fs::create_directories(computer.box.dir() / "class/Scores.DAT");
    computer.box.writeKeys(kSignInAndQuit);
    const std::string folder =
        isClassFolderUrl(c.scoresDir) ? c.scoresDir : computer.box.path(c.scoresDir);
    const test::ProgramRun run = computer.box.run("menu1", computer.settings(folder));
    EXPECT_EQ(run.exitStatus, 0) << c.what;
    const auto screens = test::recordsOfKind(test::parseTrace(run.traceText), "screen");
    ASSERT_FALSE(screens.empty()) << c.what;
    const std::string signIn = screens.front().screenText();
    std::string reason = c.reason;
    if (const auto at = reason.find('@'); at != std::string::npos) {
      reason.replace(at, 1, computer.box.dir().string());
    }
    if (reason.empty()) {
      EXPECT_THAT(signIn, Not(HasSubstr("Results cannot be saved"))) << c.what;
      EXPECT_THAT(run.traceText, Not(HasSubstr("Scores cannot be saved"))) << c.what;
      continue;
    }
    EXPECT_EQ(screens.front().rows[7], "   Results cannot be saved now:") << c.what;
    EXPECT_EQ(screens.front().rows[8], "   please tell your teacher.") << c.what;
    EXPECT_THAT(run.traceText, HasSubstr("notice t=36000 Scores cannot be saved: ")) << c.what;
    EXPECT_THAT(run.traceText, HasSubstr(reason)) << c.what;
  }
}

TEST_F(ClassFolderProgramsTest, ConfigurationFilesNameTheClassFolderForEveryAccount) {
  const auto writeConf = [](const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  };
  // The system's file names the server; the drill goes there.
  {
    Computer computer;
    server_.writeNetrc(computer.home);
    writeConf(computer.box.dir() / "etc-xdg/slate/slate.conf",
              "# set once by the school\nclass-folder = " + server_.url + "\n");
    computer.box.writeKeys(drillKeys("Sam", 1));
    const test::ProgramRun run = computer.box.run("menu1", computer.settings(""));
    EXPECT_THAT(run.traceText, HasSubstr("Saved to the class folder"));
    EXPECT_EQ(entryIds(server_.read("History.tsv")).size(), 1u);
  }
  // The user's own file wins over the system's, and SLATE_SCORES_DIR over both.
  for (const bool variableSet : {false, true}) {
    Computer computer;
    server_.writeNetrc(computer.home);
    writeConf(computer.box.dir() / "etc-xdg/slate/slate.conf", "class-folder = " + server_.url);
    writeConf(computer.home / ".config/slate/slate.conf",
              "class-folder = " + computer.box.path("mine") + "\n");
    fs::create_directories(computer.box.dir() / "mine");
    fs::create_directories(computer.box.dir() / "set");
    computer.box.writeKeys(drillKeys("Pat", 1));
    const test::ProgramRun run =
        computer.box.run("menu1", computer.settings(variableSet ? computer.box.path("set") : ""));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(fs::exists(computer.box.dir() / "mine/History.tsv"), !variableSet);
    EXPECT_EQ(fs::exists(computer.box.dir() / "set/History.tsv"), variableSet);
  }
  EXPECT_EQ(entryIds(server_.read("History.tsv")).size(), 1u);
  // A bad line is said, by file and line, at sign-in.
  {
    Computer computer;
    writeConf(computer.home / ".config/slate/slate.conf", "# mine\nclass-folder " + server_.url);
    computer.box.writeKeys(kSignInAndQuit);
    const test::ProgramRun run = computer.box.run("menu1", computer.settings(""));
    EXPECT_THAT(run.traceText,
                HasSubstr("Scores cannot be saved: " +
                          (computer.home / ".config/slate/slate.conf").string() +
                          " line 2: no '=' in \"class-folder " + server_.url + "\""));
  }
}

}  // namespace
}  // namespace slate

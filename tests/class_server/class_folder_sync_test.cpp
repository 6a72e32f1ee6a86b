// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder on a real WebDAV server (Apache with mod_dav): drills
// sent from the queue once each, a file changed between the read and the
// write read and merged again, a server gone part-way, and the server's
// refusals said in plain words with nothing lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/class_folder/folder_merge.h"
#include "common/class_server/class_folder_sync.h"
#include "common/class_server/class_server_module.h"
#include "common/history/history_entry.h"
#include "common/platform/errors.h"
#include "support/dav_server.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using Kind = ClassFolderOutcome::Kind;

HistoryEntry drill(const std::string& name, int minute, int right) {
  HistoryEntry entry;
  entry.ended = {2027, 1, 5, 10, minute, 0};
  entry.className = "4B";
  entry.name = name;
  entry.program = ProgramId::Quizzer;
  entry.option = 4;
  entry.right = right;
  entry.tried = 3;
  entry.problems = {{9, 4, {"5"}, true}, {8, 3, {"5"}, true}, {7, 2, {"1"}, false}};
  entry.id = historyId(entry);
  return entry;
}

// The entries of a history, as lines.
std::vector<std::string> entryLines(const std::string& history) {
  std::vector<std::string> lines;
  std::istringstream in(history);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(kHistoryVersionPrefix) || line.starts_with("ended\t")) continue;
    lines.push_back(line + "\n");
  }
  return lines;
}

// libcurl finds ~/.netrc through HOME: each test has a home of its own.
class ClassFolderSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* home = getenv("HOME")) oldHome_ = home;
    setenv("HOME", home_.path().c_str(), 1);
    server_.writeNetrc(home_.path());
  }
  void TearDown() override { setenv("HOME", oldHome_.c_str(), 1); }

  ClassFolderSync sync(const std::string& url) {
    return ClassFolderSync(url, LocalCopy(copies_.file("copy")));
  }
  std::vector<fs::path> queued() const {
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(copies_.path() / "copy/queue")) {
      if (item.is_regular_file()) files.push_back(item.path());
    }
    return files;
  }

  test::DavServer server_;
  test::ScratchFolder home_;
  test::ScratchFolder copies_;
  std::string oldHome_;
};

TEST_F(ClassFolderSyncTest, EachQueuedDrillReachesTheServerOnceAndTheCopyTakesItsFiles) {
  ClassFolderSync folder = sync(server_.url);
  const HistoryEntry sam = drill("Sam", 1, 2);
  const HistoryEntry pat = drill("Pat", 2, 3);
  folder.copy().queue(historyLine(sam));
  folder.copy().queue(historyLine(pat));
  EXPECT_EQ(folder.sendAndRefresh().kind, Kind::Sent);
  EXPECT_EQ(entryLines(server_.read("History.tsv")),
            (std::vector<std::string>{historyLine(sam), historyLine(pat)}));
  EXPECT_EQ(server_.read("Scores.DAT").size(), 2u * kScoreRecordLength);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(folder.copy().history(), server_.read("History.tsv"));
  EXPECT_EQ(folder.copy().scores(), server_.read("Scores.DAT"));
  EXPECT_EQ(fs::status(copies_.path() / "copy").permissions() & fs::perms::all,
            fs::perms::owner_all);

  // The answer was lost and Sam's drill is sent again: nothing is added.
  const std::string before = server_.read("History.tsv");
  folder.copy().queue(historyLine(sam));
  EXPECT_EQ(folder.sendAndRefresh().kind, Kind::Sent);
  EXPECT_EQ(server_.read("History.tsv"), before);
  EXPECT_TRUE(queued().empty());
}

TEST_F(ClassFolderSyncTest, AFileChangedAfterTheReadIsReadAndMergedAgain) {
  ClassFolderSync folder = sync(server_.url);
  folder.copy().queue(historyLine(drill("Sam", 1, 2)));
  ASSERT_EQ(folder.sendAndRefresh().kind, Kind::Sent);
  // Another computer's drill lands between this one's read and its write.
  const HistoryEntry other = drill("Pat", 3, 1);
  int changes = 0;
  folder.afterRead = [&] {
    if (changes++ > 0) return;
    const DrillMerge merge =
        mergeDrill(server_.read("Scores.DAT"), server_.read("History.tsv"), other);
    std::ofstream(server_.classFile("History.tsv"), std::ios::binary) << merge.history;
    std::ofstream(server_.classFile("Scores.DAT"), std::ios::binary) << merge.scores;
  };
  const HistoryEntry mine = drill("Sam", 4, 3);
  folder.copy().queue(historyLine(mine));
  const int conflictsBefore = folder.figures().conflicts;
  EXPECT_EQ(folder.sendAndRefresh().kind, Kind::Sent);
  EXPECT_EQ(folder.figures().conflicts - conflictsBefore, 1);
  const std::vector<std::string> lines = entryLines(server_.read("History.tsv"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], historyLine(other));
  EXPECT_EQ(lines[2], historyLine(mine));
  EXPECT_EQ(server_.read("Scores.DAT").size(), 2u * kScoreRecordLength);
  EXPECT_THAT(server_.accessLog(), HasSubstr("\"PUT /dav/4B/History.tsv HTTP/1.1\" 412"));
}

TEST_F(ClassFolderSyncTest, ADrillTheServerWentAwayOnIsSentOnceWhenItIsBack) {
  ClassFolderSync folder = sync(server_.url);
  // Gone after the read: the write gets no answer.
  folder.afterRead = [&] { server_.stop(); };
  const HistoryEntry sam = drill("Sam", 1, 2);
  folder.copy().queue(historyLine(sam));
  EXPECT_EQ(folder.sendAndRefresh().kind, Kind::Waiting);
  EXPECT_EQ(queued().size(), 1u);
  EXPECT_EQ(folder.sendAndRefresh().kind, Kind::Waiting);  // still away
  folder.afterRead = nullptr;
  server_.start();
  EXPECT_EQ(folder.sendAndRefresh().kind, Kind::Sent);
  EXPECT_EQ(entryLines(server_.read("History.tsv")), std::vector<std::string>{historyLine(sam)});
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(folder.sendAndRefresh().kind, Kind::Sent);
  EXPECT_EQ(entryLines(server_.read("History.tsv")).size(), 1u);
}

TEST_F(ClassFolderSyncTest, TheServersRefusalsAreSaidInPlainWordsAndTheDrillWaits) {
  struct Case {
    const char* what;
    std::string url;
    bool rightPassword;
    std::string says;
  };
  const Case cases[] = {
      {"a wrong password", server_.url, false,
       "The server refused the name or password for the class folder " + server_.url +
           ": set them in ~/.netrc"},
      {"no such folder", server_.at("/dav/5C/"), true,
       "There is no class folder " + server_.at("/dav/5C/") + " on the server"},
      {"a folder that may not be written", server_.at("/dav/readonly/"), true,
       "The server does not allow this account to write to the class folder " +
           server_.at("/dav/readonly/")},
      {"a sign-in page", server_.at("/login/4B/"), true,
       "The server sent a sign-in page instead of the class folder " + server_.at("/login/4B/") +
           " (a redirect): use the folder's WebDAV address"},
  };
  for (const Case& c : cases) {
    server_.writeNetrc(home_.path(), c.rightPassword);
    test::ScratchFolder copies;
    ClassFolderSync folder(c.url, LocalCopy(copies.file("copy")));
    folder.copy().queue(historyLine(drill("Sam", 1, 2)));
    const ClassFolderOutcome outcome = folder.sendAndRefresh();
    EXPECT_EQ(outcome.kind, Kind::Refused) << c.what;
    EXPECT_EQ(outcome.reason, c.says) << c.what;
    EXPECT_EQ(fs::directory_iterator(copies.path() / "copy/queue")->path().extension(), ".tsv")
        << c.what;
  }
  EXPECT_FALSE(fs::exists(server_.classFile("History.tsv")));
}

// Apache's ETag is weak for a second after a write, and If-Match never
// matches a weak one: without locks the second computer's write is refused
// until the second has passed, and then goes through.
TEST_F(ClassFolderSyncTest, AServerWithoutLocksTakesWritesByTheirETagsAlone) {
  const std::string url = server_.at("/nolocks/4B/");
  test::ScratchFolder otherCopies;
  ClassFolderSync first(url, LocalCopy(copies_.file("copy")));
  ClassFolderSync second(url, LocalCopy(otherCopies.file("copy")));
  const HistoryEntry sam = drill("Sam", 1, 2);
  const HistoryEntry pat = drill("Pat", 2, 1);
  first.copy().queue(historyLine(sam));
  second.copy().queue(historyLine(pat));
  EXPECT_EQ(first.sendAndRefresh().kind, Kind::Sent);
  EXPECT_EQ(second.sendAndRefresh().kind, Kind::Sent);
  EXPECT_GE(second.figures().conflicts, 1);
  EXPECT_EQ(entryLines(server_.read("History.tsv")),
            (std::vector<std::string>{historyLine(sam), historyLine(pat)}));
  EXPECT_EQ(second.copy().history(), server_.read("History.tsv"));
  const std::string log = server_.accessLog();
  EXPECT_THAT(log, HasSubstr("\"LOCK /nolocks/4B/History.tsv HTTP/1.1\" 405"));
  EXPECT_THAT(log, Not(HasSubstr("\"UNLOCK /nolocks")));
}

TEST_F(ClassFolderSyncTest, ADamagedServerFileIsLeftAsItIs) {
  std::ofstream(server_.classFile("History.tsv")) << "name,score\nSam,3\n";
  ClassFolderSync folder = sync(server_.url);
  folder.copy().queue(historyLine(drill("Sam", 1, 2)));
  const ClassFolderOutcome outcome = folder.sendAndRefresh();
  EXPECT_EQ(outcome.kind, Kind::Refused);
  EXPECT_THAT(outcome.reason, HasSubstr("History.tsv in the class folder " + server_.url +
                                        " is damaged (it does not begin with"));
  EXPECT_EQ(server_.read("History.tsv"), "name,score\nSam,3\n");
  EXPECT_EQ(queued().size(), 1u);
}

TEST(ClassFolderUrl, APasswordInTheUrlIsRefusedWithoutShowingIt) {
  test::ScratchFolder copies;
  try {
    openClassFolder("https://teacher:s3cret@school.example/dav/4B/", copies.path().string());
    FAIL() << "a URL with a password was taken";
  } catch (const PlatformError& error) {
    EXPECT_THAT(error.what(), HasSubstr("put it in ~/.netrc (machine school.example login"));
    EXPECT_THAT(error.what(), Not(HasSubstr("s3cret")));
  }
  EXPECT_TRUE(fs::is_empty(copies.path()));
}

}  // namespace
}  // namespace slate

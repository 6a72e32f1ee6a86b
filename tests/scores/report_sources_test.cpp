// SPDX-License-Identifier: GPL-3.0-or-later
// slate-scores over several sources at once: two laptops' downloads with
// pupils and drills in common make one class, every drill once and each
// pupil's latest results by the histories' dates, whatever order they are
// named in; a class folder on a server is one more source.
#include "scores/report_sources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/class_folder/folder_merge.h"
#include "common/history/history_entry.h"
#include "common/platform/errors.h"
#include "support/dav_server.h"
#include "support/scratch_folder.h"
#include "tests/scores/report_run.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

HistoryEntry drill(const std::string& name, ProgramId program, int option, int hour, int right) {
  HistoryEntry entry;
  entry.ended = {2027, 1, 5, hour, 0, 0};
  entry.className = "4B";
  entry.name = name;
  entry.program = program;
  entry.option = option;
  entry.right = right;
  entry.tried = 3;
  // As many problems as tried, right as many times as counted.
  for (int i = 0; i < 3; ++i) {
    entry.problems.push_back({9, 4, {i < right ? "5" : "6"}, i < right});
  }
  entry.id = historyId(entry);
  return entry;
}

std::string historyOf(const std::vector<HistoryEntry>& entries) {
  std::string history =
      std::string(kHistoryVersionLine) + "\n" + std::string(kHistoryHeaderRow) + "\n";
  for (const HistoryEntry& entry : entries) history += historyLine(entry);
  return history;
}

class ReportSourcesTest : public ::testing::Test {
 protected:
  // A laptop's download: its history, and the score file its drills made.
  void laptop(const std::string& name, const std::vector<HistoryEntry>& entries) {
    fs::create_directories(folder_.path() / name);
    const std::string history = historyOf(entries);
    std::ofstream(folder_.path() / name / "History.tsv", std::ios::binary) << history;
    std::ofstream(folder_.path() / name / "Scores.DAT", std::ios::binary)
        << withLatestDrills("", history);
  }
  std::string file(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  SettingSource environment() const {
    return [this](const char* name) {
      return std::string(name) == "TMPDIR" ? folder_.path().string() : std::string();
    };
  }

  test::ScratchFolder folder_;
  // Sam's quiz at 10 is on both laptops; his later one and Pat's earlier
  // one only on the second, merged last.
  const HistoryEntry samEarly = drill("Sam", ProgramId::Quizzer, 4, 10, 1);
  const HistoryEntry patLate = drill("Pat", ProgramId::Borrower, 3, 11, 2);
  const HistoryEntry samLate = drill("Sam", ProgramId::Quizzer, 4, 12, 3);
  const HistoryEntry patEarly = drill("Pat", ProgramId::Borrower, 3, 9, 0);
  const std::string samRow =
      "4B,Sam,0,0,,not tried yet,0,0,,not tried yet,0,0,,not tried yet,3,3,100,started\r\n";
  const std::string patRow =
      "4B,Pat,2,3,67,started,0,0,,not tried yet,0,0,,not tried yet,0,0,,not tried yet\r\n";
};

TEST_F(ReportSourcesTest, TwoLaptopsMakeOneClassWithEveryDrillOnceAndTheLatestResults) {
  laptop("one", {samEarly, patLate});
  laptop("two", {patEarly, samEarly, samLate});
  for (const bool reversed : {false, true}) {
    const std::vector<std::string> sources =
        reversed ? std::vector{folder_.file("two"), folder_.file("one")}
                 : std::vector{folder_.file("one"), folder_.file("two")};
    ASSERT_TRUE(sourcesNeedMerging(sources));
    const MergedSources merged(sources, environment());
    const std::string history = file(merged.folder() + "/History.tsv");
    std::vector<std::string> ids = historyIds(history);
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> expected{samEarly.id, patLate.id, samLate.id, patEarly.id};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected) << "reversed " << reversed;
    EXPECT_EQ(file(merged.folder() + "/Scores.DAT").size(), 2u * 54) << "reversed " << reversed;
    EXPECT_EQ(fs::status(merged.folder()).permissions() & fs::perms::all, fs::perms::owner_all);
  }
  const auto run = test::runReport(
      folder_.path(), {"--csv", folder_.file("one"), folder_.file("two") + "/History.tsv",
                       folder_.file("two") + "/Scores.DAT"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(patRow));
  EXPECT_THAT(run.out, HasSubstr(samRow));
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
  // Nothing of the merge is left behind.
  for (const auto& item : fs::directory_iterator(folder_.path())) {
    EXPECT_FALSE(item.path().filename().string().starts_with("slate-scores-")) << item.path();
  }
}

TEST_F(ReportSourcesTest, ASourceThatIsNoClassFileIsNamed) {
  laptop("one", {samEarly});
  std::ofstream(folder_.path() / "notes.txt") << "Sam did well\n";
  fs::create_directories(folder_.path() / "empty");
  const struct {
    std::string source;
    std::string says;
  } cases[] = {
      {folder_.file("notes.txt"), folder_.file("notes.txt") + " is no score file: "},
      {folder_.file("empty"), folder_.file("empty") + " holds neither Scores.DAT nor History.tsv"},
      {folder_.file("absent"), "no folder, file or class folder " + folder_.file("absent")},
  };
  for (const auto& c : cases) {
    try {
      MergedSources merged({folder_.file("one"), c.source}, environment());
      ADD_FAILURE() << "taken: " << c.source;
    } catch (const PlatformError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.says));
    }
  }
}

TEST_F(ReportSourcesTest, AClassFolderOnAServerIsOneMoreSource) {
  test::DavServer server;
  server.writeNetrc(folder_.path());
  laptop("one", {samEarly, patEarly});
  const std::string history = historyOf({samLate, patLate});
  std::ofstream(server.classFile("History.tsv"), std::ios::binary) << history;
  std::ofstream(server.classFile("Scores.DAT"), std::ios::binary) << withLatestDrills("", history);
  const auto run = test::runReport(folder_.path(), {"--csv", server.url, folder_.file("one")});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(patRow));
  EXPECT_THAT(run.out, HasSubstr(samRow));
  // Without the password the report says why, and shows nothing.
  server.writeNetrc(folder_.path(), false);
  const auto refused = test::runReport(folder_.path(), {"--csv", server.url, folder_.file("one")});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_EQ(refused.err,
            "slate-scores: The server refused the name or password for the class "
            "folder " +
                server.url + ": set them in ~/.netrc\n");
}

}  // namespace
}  // namespace slate

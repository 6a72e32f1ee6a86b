// SPDX-License-Identifier: GPL-3.0-or-later
// The score file, byte for byte: records found, appended and rewritten in
// place, counts and statuses read back, damaged and unusable files, and a
// classroom of processes sharing one file.
#include "common/drill/score_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;

const std::string kZeros(32, '0');

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs body in a child process; its exit status (or 128 + signal).
int inChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class ScoreFileTest : public testing::Test {
 protected:
  // One scored drill as the results do it: read, put in the counts, write.
  void drill(const std::string& tag, const std::string& name, int slot, int kind, int tried,
             int right) {
    file_.readScores(*state_, tag, name);
    state_->resultsTable[kItemTried][kind][slot] = static_cast<std::int16_t>(tried);
    state_->resultsTable[kItemRight][kind][slot] = static_cast<std::int16_t>(right);
    file_.writeScores(*state_, tag, name, {slot, kind});
  }
  std::string bytes() const { return readAll(folder_.file("Scores.DAT")); }
  void putBytes(const std::string& bytes) const { writeAll(folder_.file("Scores.DAT"), bytes); }
  int status(int kind, int slot) const { return state_->resultsTable[kItemStatus][kind][slot]; }

  test::ScratchFolder folder_;
  ScoreFile file_{folder_.path().string()};
  std::unique_ptr<SharedState> state_ = std::make_unique<SharedState>();
};

TEST_F(ScoreFileTest, AFirstPupilGetsRecordOneWithNothingTriedThenTheDrillsCounts) {
  file_.readScores(*state_, "Room 4", "Ann");
  EXPECT_EQ(file_.recordNumber, 1);
  EXPECT_EQ(bytes(), "Room 4         Ann    " + kZeros);
  for (int slot = 1; slot <= 4; ++slot) {
    for (int kind = 1; kind <= 2; ++kind) EXPECT_EQ(status(kind, slot), 3);
  }
  state_->resultsTable[kItemTried][1][1] = 7;
  state_->resultsTable[kItemRight][1][1] = 5;
  file_.writeScores(*state_, "Room 4", "Ann", {1, 1});
  EXPECT_EQ(bytes(), "Room 4         Ann    0705" + std::string(28, '0'));
}

TEST_F(ScoreFileTest, ASecondPupilIsAppendedAndOnlyTheirRecordIsWritten) {
  drill("Room 4", "Ann", 1, 1, 5, 4);
  const std::string first = bytes();
  drill("Room 4", "Ben", 2, 2, 20, 19);
  EXPECT_EQ(file_.recordNumber, 2);
  EXPECT_EQ(bytes(), first + "Room 4         Ben    000000000000" + "2019" + std::string(16, '0'));
}

TEST_F(ScoreFileTest, TheKthRecordIsRewrittenAloneAndItsOtherCountsKeptByteForByte) {
  const std::string one =
      "Room 1         Ann    " + std::string("01020304050607080910111213141516");
  const std::string two =
      "Room 1         Ben    " + std::string("11121314151617181920212223242526");
  const std::string three =
      "Room 1         Cy     " + std::string("31323334353637383940414243444546");
  putBytes(one + two + three);
  file_.readScores(*state_, "Room 1", "Ben");
  EXPECT_EQ(file_.recordNumber, 2);
  EXPECT_EQ(state_->resultsTable[kItemTried][2][2], 17);  // slot 2, kind 2: "1718"
  EXPECT_EQ(state_->resultsTable[kItemRight][2][2], 18);
  // BORROWER's option 3 replaces slot 2, kind 1 only.
  state_->resultsTable[kItemTried][1][2] = 3;
  state_->resultsTable[kItemRight][1][2] = 0;
  file_.writeScores(*state_, "Room 1", "Ben", {2, 1});
  EXPECT_EQ(bytes(), one + "Room 1         Ben    " + "11121314" + "0300" + "1718" +
                         "1920212223242526" + three);
}

TEST_F(ScoreFileTest, CountsAreStoredAsTheirLastTwoDigits) {
  drill("T", "Ann", 1, 1, 123, 7);
  EXPECT_EQ(bytes().substr(22, 4), "2307");
}

TEST_F(ScoreFileTest, NamesTooLongForTheirFieldsNeverMatchAndAddARecordEveryDrill) {
  drill("Room 4", "Alexandra", 1, 1, 5, 5);
  drill("Room 4", "Alexandra", 1, 1, 6, 6);
  drill("A tag of twenty chars", "Ann", 1, 1, 5, 5);
  drill("A tag of twenty chars", "Ann", 1, 1, 6, 6);
  EXPECT_EQ(file_.recordNumber, 4);
  EXPECT_EQ(bytes(), "Room 4         Alexand0505" + std::string(28, '0') +
                         "Room 4         Alexand0606" + std::string(28, '0') +
                         "A tag of twentyAnn    0505" + std::string(28, '0') +
                         "A tag of twentyAnn    0606" + std::string(28, '0'));
}

// The file is searched 1,024 records at a time: a pupil in a later block is
// still record 1,028, at byte 55,458, and only those 54 bytes change.
TEST_F(ScoreFileTest, APupilAfterTheFirstThousandRecordsIsFoundAndRewrittenInPlace) {
  std::string records;
  for (int r = 1; r <= 1030; ++r) {
    records += scoreRecord("Room 4", r == 1028 ? "Zed" : "P" + std::to_string(r),
                           "05040000000000000000000000000000");
  }
  putBytes(records);
  drill("Room 4", "Zed", 1, 1, 9, 8);
  EXPECT_EQ(file_.recordNumber, 1028);
  std::string expected = records;
  expected.replace(55458, 54, "Room 4         Zed    0908" + std::string(28, '0'));
  EXPECT_EQ(bytes(), expected);
}

TEST(ScoreRecordSearch, MatchesStrippedStoredFieldsExactlyAndCaseSensitively) {
  const std::string file = scoreRecord("Room 4", "Ann", kZeros) +              // 1
                           scoreRecord("Room 4", "ann", kZeros) +              // 2
                           scoreRecord("", "Bo", kZeros) +                     // 3
                           scoreRecord("Room 4", "Cy", kZeros).substr(0, 16);  // 4, cut short
  struct Case {
    const char* tag;
    const char* name;
    long record;
  };
  const Case cases[] = {
      {"Room 4", "Ann", 1},  {"Room 4", "ann", 2},  {"room 4", "Ann", 0},
      {"Room 4", "ANN", 0},  {"Room 4", "Ann ", 0},  // the pupil's own blank is not stripped
      {"Room 4 ", "Ann", 0}, {"", "Bo", 3},         {"Room 4", "C", 4},
      {"Room 4", "Cy", 0},   {"Room", "Ann", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findScoreRecord(file, c.tag, c.name), c.record) << c.tag << "|" << c.name;
  }
}

TEST(ScoreCounts, StatusesFollowTheTriedAndRightCounts) {
  struct Case {
    int tried;
    int right;
    int status;
  };
  const Case cases[] = {{5, 4, 2},  {5, 3, 1},  {4, 0, 2},   {0, 0, 3}, {1, 0, 2},
                        {10, 8, 2}, {10, 7, 1}, {99, 79, 1}, {0, 5, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(scoreStatus(c.tried, c.right), c.status) << c.tried << "/" << c.right;
  }
}

TEST(ScoreCounts, APairOfCharactersReadsAsTheDigitsAfterLeadingBlanks) {
  struct Case {
    const char* pair;
    int value;
  };
  const Case cases[] = {{"07", 7}, {"20", 20}, {" 7", 7}, {"7 ", 7}, {"7x", 7},
                        {"x7", 0}, {"  ", 0},  {"-1", 0}, {"+3", 0}, {"\0\0", 0}};
  for (const Case& c : cases) EXPECT_EQ(readCountPair(c.pair), c.value) << "'" << c.pair << "'";
}

TEST(ScoreCounts, AreLoadedSlotBySlotKindByKindWithTheirStatuses) {
  ResultsTable results{};
  // Slot 1: 05/04 and 05/03; slot 2: 04/00, 00/00; slot 3: "1x"/" 9",
  // "ab"/"  "; slot 4: 99/"9 ", 00/00.
  loadCounts("05040503040000001x 9ab  999 0000", results);
  const int expected[][5] = {
      // slot, kind, tried, right, status
      {1, 1, 5, 4, 2}, {1, 2, 5, 3, 1}, {2, 1, 4, 0, 2},  {2, 2, 0, 0, 3},
      {3, 1, 1, 9, 2}, {3, 2, 0, 0, 3}, {4, 1, 99, 9, 1}, {4, 2, 0, 0, 3},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(results[kItemTried][e[1]][e[0]], e[2]) << "slot " << e[0] << " kind " << e[1];
    EXPECT_EQ(results[kItemRight][e[1]][e[0]], e[3]) << "slot " << e[0] << " kind " << e[1];
    EXPECT_EQ(results[kItemStatus][e[1]][e[0]], e[4]) << "slot " << e[0] << " kind " << e[1];
  }
}

TEST_F(ScoreFileTest, ADamagedFileIsReadAndANewRecordGoesOverItsTornTail) {
  const std::string ann =
      "Room 4         Ann    " + std::string("05xx0000000000000000000000000000");
  putBytes(ann + "Room 4         Be");  // the last record cut short
  file_.readScores(*state_, "Room 4", "Cy");
  EXPECT_EQ(file_.recordNumber, 2);
  EXPECT_EQ(bytes(), ann + "Room 4         Cy     " + kZeros);

  file_.readScores(*state_, "Room 4", "Ann");  // "05xx": 5 tried, none right
  EXPECT_EQ(file_.recordNumber, 1);
  EXPECT_EQ(state_->resultsTable[kItemTried][1][1], 5);
  EXPECT_EQ(state_->resultsTable[kItemRight][1][1], 0);
  EXPECT_EQ(status(1, 1), 1);
}

TEST_F(ScoreFileTest, APupilInACutShortLastRecordGetsItBackWhole) {
  const std::string ann = "Room 4         Ann    " + kZeros;
  putBytes(ann + "Room 4         Ben    0504");
  file_.readScores(*state_, "Room 4", "Ben");
  EXPECT_EQ(file_.recordNumber, 2);
  EXPECT_EQ(state_->resultsTable[kItemTried][1][1], 5);
  EXPECT_EQ(state_->resultsTable[kItemRight][1][1], 4);
  file_.writeScores(*state_, "Room 4", "Ben", {1, 1});
  EXPECT_EQ(bytes(), ann + "Room 4         Ben    0504" + std::string(28, '0'));
}

// What this process has read through read() and pread() so far.
long long bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string field;
  long long value = -1;
  while (io >> field >> value) {
    if (field == "rchar:") return value;
  }
  return -1;
}

// A file made sparse: a 1 GiB hole (no disk, all zero bytes when read)
// after the class's records, another one record on, the last record torn
// in it. Every search passes over the holes instead of reading them, finds
// the records on both sides, and a new pupil still goes at the file's end.
// A record of zero bytes written on disk is no hole and is read as before:
// a pupil whose tag and name are zero bytes finds it.
TEST_F(ScoreFileTest, AHoleInTheFileIsPassedOverNotRead) {
  const std::string ann = scoreRecord("Room 4", "Ann", "0504" + std::string(28, '0'));
  const std::string zeroRecord(kScoreRecordLength, '\0');
  const std::string ben = scoreRecord("Room 4", "Ben", "0909" + std::string(28, '0'));
  putBytes(ann + zeroRecord + ben);
  const off_t hole = off_t{1} << 30;
  const long cyRecord = static_cast<long>(hole / kScoreRecordLength) + 1;
  const off_t cyAt = off_t{cyRecord - 1} * kScoreRecordLength;
  const std::string cy = scoreRecord("Room 4", "Cy", "0201" + std::string(28, '0'));
  {
    const int fd = open(folder_.file("Scores.DAT").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, cy.data(), cy.size(), cyAt), static_cast<ssize_t>(cy.size()));
    ASSERT_EQ(ftruncate(fd, cyAt + hole + 10), 0);
    const off_t firstHole = lseek(fd, 0, SEEK_HOLE);
    close(fd);
    if (firstHole >= cyAt) GTEST_SKIP() << "the scratch folder's file system keeps no holes";
  }
  const long long before = bytesReadSoFar();
  ASSERT_GE(before, 0) << "no /proc/self/io";

  file_.readScores(*state_, "Room 4", "Cy");
  EXPECT_EQ(file_.recordNumber, cyRecord);
  EXPECT_EQ(state_->resultsTable[kItemTried][1][1], 2);
  file_.readScores(*state_, "Room 4", "Dan");
  const long danRecord = static_cast<long>((cyAt + hole + 10) / kScoreRecordLength) + 1;
  EXPECT_EQ(file_.recordNumber, danRecord);
  file_.readScores(*state_, "Room 4", "Ben");
  EXPECT_EQ(file_.recordNumber, 3);
  EXPECT_EQ(file_.findCounts("Room 4", "Dan"), kZeros);
  EXPECT_EQ(file_.findCounts("Room 4", "Eve"), std::nullopt);
  file_.readScores(*state_, std::string(kScoreTagLength, '\0'),
                   std::string(kScoreNameLength, '\0'));
  EXPECT_EQ(file_.recordNumber, 2);
  // Six searches, each a block or two of records: far below one hole.
  EXPECT_LT(bytesReadSoFar() - before, 1 << 20);

  EXPECT_EQ(fs::file_size(folder_.file("Scores.DAT")),
            static_cast<std::uintmax_t>(danRecord) * kScoreRecordLength);
  std::ifstream in(folder_.file("Scores.DAT"), std::ios::binary);
  std::string start(3 * kScoreRecordLength, ' ');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  EXPECT_EQ(start, ann + zeroRecord + ben);
  std::string end(kScoreRecordLength, ' ');
  in.seekg(cyAt);
  in.read(end.data(), kScoreRecordLength);
  EXPECT_EQ(end, cy);
  in.seekg(off_t{danRecord - 1} * kScoreRecordLength);
  in.read(end.data(), kScoreRecordLength);
  EXPECT_EQ(end, scoreRecord("Room 4", "Dan", kZeros));
}

TEST_F(ScoreFileTest, AFileInAnyLetterCaseIsUsedByBothPasses) {
  const fs::path old = folder_.path() / "SCORES.DAT";
  writeAll(old, "Room 4         Ann    " + kZeros);
  drill("Room 4", "Ann", 1, 2, 6, 6);
  EXPECT_EQ(file_.recordNumber, 1);
  EXPECT_EQ(readAll(old), "Room 4         Ann    00000606" + std::string(24, '0'));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
}

TEST_F(ScoreFileTest, TheUsualSpellingWinsWhenSeveralAreThere) {
  writeAll(folder_.path() / "scores.dat", "");
  writeAll(folder_.path() / "Scores.DAT", "");
  EXPECT_EQ(file_.path(), folder_.file("Scores.DAT"));
  fs::remove(folder_.path() / "Scores.DAT");
  writeAll(folder_.path() / "SCORES.DAT", "");
  EXPECT_EQ(file_.path(), folder_.file("SCORES.DAT"));  // before "scores.dat" in name order
}

// A folder or a link with one of the file's names must not hide the file a
// class has been using.
TEST_F(ScoreFileTest, OnlyARegularFileIsFoundInAnyLetterCase) {
  fs::create_directory(folder_.path() / "SCORES.DAT");
  fs::create_symlink(folder_.path() / "elsewhere", folder_.path() / "SCORES.dat");
  writeAll(folder_.path() / "scores.dat", "Room 4         Ann    " + kZeros);
  EXPECT_EQ(file_.path(), folder_.file("scores.dat"));
  drill("Room 4", "Ann", 2, 1, 5, 4);
  EXPECT_EQ(readAll(folder_.path() / "scores.dat"),
            "Room 4         Ann    000000000504" + std::string(20, '0'));
  // With only the folder there, a new file is made beside it.
  fs::remove(folder_.path() / "scores.dat");
  EXPECT_EQ(file_.path(), folder_.file("Scores.DAT"));
}

TEST(ScoreFolder, IsTheSettingsFolderOrTheCurrentDirectory) {
  test::ScratchFolder folder;
  EXPECT_EQ(ScoreFile::fromSetting("").path(), "Scores.DAT");
  EXPECT_EQ(ScoreFile::fromSetting(folder.path().string()).path(), folder.file("Scores.DAT"));

  writeAll(folder.path() / "plain", "");
  struct Case {
    std::string value;
    std::string message;
    std::string reason;  // what the screen has room for
  };
  const Case bad[] = {
      {folder.file("absent"),
       "SLATE_SCORES_DIR: cannot use the folder " + folder.file("absent") +
           ": No such file or directory",
       "SLATE_SCORES_DIR names no folder"},
      {folder.file("plain"), "SLATE_SCORES_DIR: " + folder.file("plain") + " is not a folder",
       "SLATE_SCORES_DIR is not a folder"},
  };
  // The file is refused by every pass, never looked for elsewhere.
  auto state = std::make_unique<SharedState>();
  for (const Case& c : bad) {
    ScoreFile file = ScoreFile::fromSetting(c.value);
    EXPECT_EQ(file.problem(), c.message);
    const std::function<void()> passes[] = {
        [&] { file.readScores(*state, "Room 4", "Ann"); },
        [&] {
          file.writeScores(*state, "Room 4", "Ann", {1, 1});
        },
        [&] { file.findCounts("Room 4", "Ann"); },
        [&] { file.forEachRecord([](long, std::string_view) {}); },
    };
    for (const auto& pass : passes) {
      try {
        pass();
        ADD_FAILURE() << c.value << " was used";
      } catch (const ScoreFileError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
        EXPECT_EQ(error.reason, c.reason);
      }
    }
  }
  EXPECT_FALSE(fs::exists(folder.file("Scores.DAT")));
}

// Each failure names the file and the reason and leaves the records as they were.
TEST_F(ScoreFileTest, AFileThatCannotBeUsedIsReportedAndLeftAlone) {
  const std::string records = "Room 4         Ann    " + kZeros;
  const fs::path nested = folder_.path() / "nested";
  fs::create_directories(nested / "Scores.DAT");
  fs::create_directories(folder_.path() / "piped");
  mkfifo((folder_.path() / "piped" / "Scores.DAT").c_str(), 0600);
  // A link planted in a shared folder must not lead a record into a document.
  const std::string document = "Dear parents, the school trip is on Friday.\n";
  writeAll(folder_.path() / "letter.txt", document);
  fs::create_directories(folder_.path() / "linked");
  fs::create_symlink(folder_.path() / "letter.txt", folder_.path() / "linked" / "Scores.DAT");
  struct Case {
    fs::path folder;
    std::string message;
  };
  const Case cases[] = {
      {folder_.path() / "absent", "cannot open score file " +
                                      (folder_.path() / "absent" / "Scores.DAT").string() +
                                      ": No such file or directory"},
      {nested, "cannot open score file " + (nested / "Scores.DAT").string() + ": Is a directory"},
      {folder_.path() / "piped", "cannot open score file " +
                                     (folder_.path() / "piped" / "Scores.DAT").string() +
                                     ": not a regular file"},
      {folder_.path() / "linked", "cannot open score file " +
                                      (folder_.path() / "linked" / "Scores.DAT").string() +
                                      ": a symbolic link, which is not followed"},
  };
  for (const Case& c : cases) {
    ScoreFile file(c.folder.string());
    try {
      file.readScores(*state_, "Room 4", "Ann");
      ADD_FAILURE() << c.folder << " was used";
    } catch (const ScoreFileError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  EXPECT_EQ(readAll(folder_.path() / "letter.txt"), document);

  // A pupil who cannot sign in to a folder they may not write.
  putBytes(records);
  const int child = inChild([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    chmod(folder_.path().c_str(), 0555);
    chmod(folder_.file("Scores.DAT").c_str(), 0444);
    try {
      file_.readScores(*state_, "Room 4", "Ben");
    } catch (const ScoreFileError& error) {
      return std::string(error.what()) ==
                     "cannot open score file " + folder_.file("Scores.DAT") + ": Permission denied"
                 ? 0
                 : 11;
    }
    return 12;
  });
  chmod(folder_.path().c_str(), 0700);
  EXPECT_EQ(child, 0);
  EXPECT_EQ(bytes(), records);
}

TEST_F(ScoreFileTest, ARecordThatCannotBeWrittenLeavesTheFileAsItWas) {
  const std::string records = "Room 4         Ann    " + kZeros + "Room 4         Be";
  putBytes(records);
  // A full disk: the file may not grow past what it holds now.
  const int child = inChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(records.size()), static_cast<rlim_t>(records.size())};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      file_.readScores(*state_, "Room 4", "Cy");
    } catch (const ScoreFileError& error) {
      const std::string expected =
          "cannot write record 2 of score file " + folder_.file("Scores.DAT") + ": File too large";
      if (error.what() == expected) return 0;
      std::fprintf(stderr, "%s\n", error.what());
      return 11;
    }
    return 12;
  });
  EXPECT_EQ(child, 0);
  EXPECT_EQ(bytes(), records);
}

TEST_F(ScoreFileTest, AFileCutShortBetweenThePassesIsNotWrittenInto) {
  drill("Room 4", "Ann", 1, 1, 5, 5);
  drill("Room 4", "Ben", 1, 1, 5, 5);
  drill("Room 4", "Cy", 1, 1, 5, 5);
  putBytes("");
  EXPECT_THROW(file_.writeScores(*state_, "Room 4", "Cy", {1, 1}), ScoreFileError);
  EXPECT_EQ(bytes(), "");
}

// Two pupils' accounts in one class group share a folder: the first makes
// the file under a umask that keeps others out, the second still adds its
// record. With setgid on the folder the file is the folder's group at once;
// without, the creator gives it the folder's group.
TEST_F(ScoreFileTest, AFileMadeInAGroupWritableFolderIsTheClassGroups) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as two pupils' accounts";
  constexpr gid_t kClass = 4242;
  const auto asPupil = [&](uid_t account, const fs::path& folder, const std::string& name) {
    return inChild([&] {
      const gid_t groups[] = {kClass};
      if (setgroups(1, groups) != 0 || setresgid(account, account, account) != 0 ||
          setresuid(account, account, account) != 0) {
        return 10;
      }
      umask(022);
      try {
        ScoreFile file(folder.string());
        auto state = std::make_unique<SharedState>();
        file.readScores(*state, "Room 4", name);
        state->resultsTable[kItemTried][1][2] = 5;
        state->resultsTable[kItemRight][1][2] = 5;
        file.writeScores(*state, "Room 4", name, {2, 1});
      } catch (const ScoreFileError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 11;
      }
      return 0;
    });
  };
  chmod(folder_.path().c_str(), 0755);
  for (const mode_t mode : {02770, 0770}) {
    const fs::path folder = folder_.path() / ("class" + std::to_string(mode));
    fs::create_directory(folder);
    ASSERT_EQ(chown(folder.c_str(), 0, kClass), 0);
    ASSERT_EQ(chmod(folder.c_str(), mode), 0);
    ASSERT_EQ(asPupil(5001, folder, "Ann"), 0) << std::oct << mode;
    ASSERT_EQ(asPupil(5002, folder, "Ben"), 0) << std::oct << mode;
    struct stat made {};
    ASSERT_EQ(stat((folder / "Scores.DAT").c_str(), &made), 0);
    EXPECT_EQ(made.st_uid, 5001u) << std::oct << mode;
    EXPECT_EQ(made.st_gid, kClass) << std::oct << mode;
    EXPECT_EQ(made.st_mode & 0777, 0664u) << std::oct << mode;
    EXPECT_EQ(readAll(folder / "Scores.DAT"),
              "Room 4         Ann    000000000505" + std::string(20, '0') +
                  "Room 4         Ben    000000000505" + std::string(20, '0'));
  }
  // A pupil's own folder keeps the umask's say.
  const fs::path own = folder_.path() / "own";
  fs::create_directory(own);
  ASSERT_EQ(chown(own.c_str(), 5001, 5001), 0);
  ASSERT_EQ(asPupil(5001, own, "Ann"), 0);
  struct stat made {};
  ASSERT_EQ(stat((own / "Scores.DAT").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0644u);
}

// Another program holds record 1,500 (in the second block of the search) as
// a rewrite does. A pupil found in the first block and their write pass
// never wait for it; a new pupil's search must read past it, waits, says so
// after about a second, and goes on once it is let go.
TEST_F(ScoreFileTest, APassLocksOnlyWhatItNeedsAndSaysWhenItWaitsLong) {
  std::string records;
  for (int r = 1; r <= 2000; ++r) records += scoreRecord("Room 4", "P" + std::to_string(r), kZeros);
  putBytes(records);
  const int held = open(folder_.file("Scores.DAT").c_str(), O_RDWR);
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = 1499 * 54;
  range.l_len = 54;
  ASSERT_EQ(fcntl(held, F_OFD_SETLK, &range), 0);

  // The children let go of their copy of the holder's file, or it would
  // hold them too.
  EXPECT_EQ(inChild([&] {
              close(held);
              file_.onLongWait = [](const std::string&) { _exit(30); };
              drill("Room 4", "P3", 2, 2, 7, 7);
              return file_.recordNumber == 3 ? 0 : 31;
            }),
            0)
      << "30: the pass waited for a record it does not need";

  int said[2];
  ASSERT_EQ(pipe(said), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(held);
    file_.onLongWait = [&](const std::string& text) {
      const std::string expected = "Waiting for the score file " + folder_.file("Scores.DAT") +
                                   ": another program is using it";
      if (write(said[1], text == expected ? "w" : "?", 1) != 1) _exit(32);
    };
    try {
      drill("Room 4", "Zed", 1, 1, 5, 4);
    } catch (...) {
      _exit(33);
    }
    _exit(file_.recordNumber == 2001 ? 0 : 34);
  }
  close(said[1]);
  // The child is waiting and has said so; a child that never says so must
  // fail the test, not hang it, so the lock goes whatever happens.
  char word = 0;
  pollfd saying{said[0], POLLIN, 0};
  const bool spoke = poll(&saying, 1, 10000) == 1 && read(said[0], &word, 1) == 1;
  close(held);
  close(said[0]);
  EXPECT_TRUE(spoke) << "the pass waited without saying so";
  EXPECT_EQ(word, 'w');
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string expected = records;
  expected.replace(
      2 * 54, 54,
      scoreRecord("Room 4", "P3", std::string(12, '0') + "0707" + std::string(16, '0')));
  expected += scoreRecord("Room 4", "Zed", "0504" + std::string(28, '0'));
  EXPECT_TRUE(bytes() == expected);  // 108 kB, not printed
}

// Whether another open file description could take a read lock on the
// whole file while a pass is writing: fcntl, unlike the rest, may be called
// in the signal handler that runs as the write is refused.
int gProbe = -1;
volatile sig_atomic_t gWritesSeen = 0;
volatile sig_atomic_t gReadableDuringAWrite = 0;

void probeTheLock(int) {
  struct flock probe {};
  probe.l_type = F_RDLCK;
  probe.l_whence = SEEK_SET;
  if (fcntl(gProbe, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_WRLCK) {
    gReadableDuringAWrite = 1;
  }
  gWritesSeen = gWritesSeen + 1;
}

// Both passes hold an exclusive lock while they write: a shared one would
// let a second program read a record half written. A file size limit of 0
// makes every write raise SIGXFSZ with the pass's lock still held.
TEST_F(ScoreFileTest, EachPassWritesUnderAnExclusiveLock) {
  putBytes("Room 4         Ann    " + kZeros);
  const int child = inChild([&] {
    gProbe = open(folder_.file("Scores.DAT").c_str(), O_RDONLY);
    struct flock probe {};
    probe.l_type = F_RDLCK;
    if (gProbe < 0 || fcntl(gProbe, F_OFD_GETLK, &probe) != 0) return 10;  // no such locks here
    signal(SIGXFSZ, probeTheLock);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    file_.readScores(*state_, "Room 4", "Ann");  // found: nothing written
    try {
      file_.writeScores(*state_, "Room 4", "Ann", {1, 1});  // the write pass
    } catch (const ScoreFileError&) {
    }
    const int afterWritePass = gWritesSeen;
    try {
      file_.readScores(*state_, "Room 4", "Ben");  // the read pass appends
    } catch (const ScoreFileError&) {
    }
    if (afterWritePass == 0 || gWritesSeen == afterWritePass) return 11;
    return gReadableDuringAWrite ? 12 : 0;
  });
  if (child == 10) GTEST_SKIP() << "no open file description locks";
  EXPECT_EQ(child, 0) << "11: a pass did not write; 12: the lock was shared";
}

// A classroom: 16 programs finishing scored drills at once, borrower's
// (slot 2) and quizzer's (slot 1), options 3 and 4, for 8 pupils. Each pupil's
// group of counts has one writer, which finds its own last counts in every
// read pass: a write pass that put back another program's stale counts
// would show at once. The file ends with each pupil once and every group as
// its writer last left it.
TEST_F(ScoreFileTest, ProgramsSharingTheFileNeverLoseEachOthersResults) {
  constexpr int kProcesses = 16;
  constexpr int kPupils = 8;
  constexpr int kDrillsPerPupil = 40;
  const auto pupil = [](int p) { return "P" + std::to_string(p); };
  const auto groupOf = [](int process) { return ScoreGroup{1 + process % 2, 1 + process / 2 % 2}; };
  // Process p writes its group for pupils p / 4 and p / 4 + 4: two drills
  // for each of its pupils in turn.
  const auto pupilsOf = [](int process) { return std::array{process / 4, process / 4 + 4}; };
  const auto tried = [](int process) { return 10 + process; };
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(go[1]);
      char start;
      if (read(go[0], &start, 1) < 0) _exit(20);  // all start together
      int lost = 0;
      try {
        ScoreFile file(folder_.path().string());
        auto state = std::make_unique<SharedState>();
        const ScoreGroup group = groupOf(p);
        for (int i = 0; i < kDrillsPerPupil; ++i) {
          for (int who : pupilsOf(p)) {
            file.readScores(*state, "Room 4", pupil(who));
            auto& results = state->resultsTable;
            const int lastRight = i == 0 ? 0 : i - 1;
            const int lastTried = i == 0 ? 0 : tried(p);
            lost += results[kItemTried][group.kind][group.slot] != lastTried ||
                    results[kItemRight][group.kind][group.slot] != lastRight;
            results[kItemTried][group.kind][group.slot] = static_cast<std::int16_t>(tried(p));
            results[kItemRight][group.kind][group.slot] = static_cast<std::int16_t>(i);
            file.writeScores(*state, "Room 4", pupil(who), group);
          }
        }
      } catch (...) {
        _exit(100);
      }
      _exit(std::min(lost, 99));
    }
    children.push_back(pid);
  }
  close(go[0]);
  close(go[1]);  // end of file on the pipe: go
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "child " << pid;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "child " << pid << ": lost updates (100: failed)";
  }

  const std::string file = bytes();
  ASSERT_EQ(file.size(), std::size_t{kPupils} * 54);
  std::set<std::string> seen;
  for (int r = 0; r < kPupils; ++r) {
    const std::string record = file.substr(static_cast<std::size_t>(r) * 54, 54);
    EXPECT_EQ(record.substr(0, 15), "Room 4         ");
    const std::string name = record.substr(15, 7);
    seen.insert(name);
    const int who = std::stoi(name.substr(1));
    // What each group's one writer last stored, slots 3 and 4 never written.
    ResultsTable expected{};
    for (int p = 0; p < kProcesses; ++p) {
      const auto pupils = pupilsOf(p);
      if (pupils[0] != who && pupils[1] != who) continue;
      const ScoreGroup group = groupOf(p);
      expected[kItemTried][group.kind][group.slot] = static_cast<std::int16_t>(tried(p));
      expected[kItemRight][group.kind][group.slot] = kDrillsPerPupil - 1;
    }
    EXPECT_EQ(record.substr(22), countsText(expected)) << record;
  }
  EXPECT_EQ(seen.size(), std::size_t{kPupils});
}

}  // namespace
}  // namespace slate

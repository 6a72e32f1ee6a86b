// The score file, byte for byte: records found, appended and rewritten in
// place, counts and statuses read back, damaged and unusable files, and a
// classroom of processes sharing one file.
#include "common/drill/score_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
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
    file_.writeScores(*state_, tag, name);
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
  file_.writeScores(*state_, "Room 4", "Ann");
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
  file_.writeScores(*state_, "Room 1", "Ben");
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
  file_.writeScores(*state_, "Room 4", "Ben");
  EXPECT_EQ(bytes(), ann + "Room 4         Ben    0504" + std::string(28, '0'));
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

TEST(ScoreFolder, IsTheSettingsFolderOrTheCurrentDirectory) {
  test::ScratchFolder folder;
  EXPECT_EQ(ScoreFile::fromSetting("").path(), "Scores.DAT");
  EXPECT_EQ(ScoreFile::fromSetting(folder.path().string()).path(), folder.file("Scores.DAT"));

  writeAll(folder.path() / "plain", "");
  struct Case {
    std::string value;
    std::string message;
  };
  const Case bad[] = {
      {folder.file("absent"), "SLATE_SCORES_DIR: cannot use the folder " + folder.file("absent") +
                                  ": No such file or directory"},
      {folder.file("plain"), "SLATE_SCORES_DIR: " + folder.file("plain") + " is not a folder"},
  };
  for (const Case& c : bad) {
    try {
      ScoreFile::fromSetting(c.value);
      ADD_FAILURE() << c.value << " was taken";
    } catch (const PlatformError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

// Each failure names the file and the reason and leaves the records as they were.
TEST_F(ScoreFileTest, AFileThatCannotBeUsedIsReportedAndLeftAlone) {
  const std::string records = "Room 4         Ann    " + kZeros;
  const fs::path nested = folder_.path() / "nested";
  fs::create_directories(nested / "scores.dat");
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
      {nested, "cannot open score file " + (nested / "scores.dat").string() + ": Is a directory"},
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
  EXPECT_THROW(file_.writeScores(*state_, "Room 4", "Cy"), ScoreFileError);
  EXPECT_EQ(bytes(), "");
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
      file_.writeScores(*state_, "Room 4", "Ann");  // the write pass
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

// A classroom: 8 programs finishing drills at once for 4 pupils.
TEST_F(ScoreFileTest, ProcessesSharingTheFileNeverDuplicateOrLoseARecord) {
  constexpr int kProcesses = 8;
  constexpr int kPassPairs = 50;
  const std::string names[] = {"Ann", "Ben", "Cy", "Dee"};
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
      try {
        ScoreFile file(folder_.path().string());
        auto state = std::make_unique<SharedState>();
        for (int i = 0; i < kPassPairs; ++i) {
          const std::string& name = names[(p + i) % 4];
          file.readScores(*state, "Room 4", name);
          state->resultsTable[kItemTried][1][1] = static_cast<std::int16_t>(p + 10);
          state->resultsTable[kItemRight][1][1] = static_cast<std::int16_t>(i);
          file.writeScores(*state, "Room 4", name);
        }
      } catch (...) {
        _exit(21);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  close(go[0]);
  close(go[1]);  // end of file on the pipe: go
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << pid;
  }

  const std::string file = bytes();
  ASSERT_EQ(file.size(), 4u * 54);
  std::set<std::string> seen;
  for (int r = 0; r < 4; ++r) {
    const std::string record = file.substr(static_cast<std::size_t>(r) * 54, 54);
    EXPECT_EQ(record.substr(0, 15), "Room 4         ");
    seen.insert(record.substr(15, 7));
    const std::string counts = record.substr(22);
    EXPECT_EQ(counts.find_first_not_of("0123456789"), std::string::npos) << record;
    const int tried = std::stoi(counts.substr(0, 2));
    EXPECT_TRUE(tried >= 10 && tried < 10 + kProcesses) << record;
    EXPECT_EQ(counts.substr(4), std::string(28, '0')) << record;
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Ann    ", "Ben    ", "Cy     ", "Dee    "}));
}

}  // namespace
}  // namespace slate

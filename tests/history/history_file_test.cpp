// SPDX-License-Identifier: GPL-3.0-or-later
// The history file, byte for byte: made with its header, appended to and
// never rewritten, refused when it is no history, taken back when a write
// fails; a classroom of programs appending at once; and the reader, which
// says every damaged line by its number and reads a huge file in bounded
// memory.
#include "common/history/history_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/child_processes.h"
#include "support/program_runner.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;

const std::string kHeader =
    std::string(kHistoryVersionLine) + "\n" + std::string(kHistoryHeaderRow) + "\n";

void writeAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Quizzer's option 4 for a pupil, its problems telling it from others.
HistoryEntry drill(const std::string& name, int minuend, int subtrahend) {
  HistoryEntry entry;
  entry.ended = {2026, 12, 20, 10, 0, 4};
  entry.className = "4B";
  entry.name = name;
  entry.program = ProgramId::Quizzer;
  entry.option = 4;
  entry.right = 1;
  entry.tried = 1;
  entry.problems = {{minuend, subtrahend, {std::to_string(minuend - subtrahend)}, true}};
  return entry;
}

// Runs body in a child process; its exit status (or 128 + signal), or -1
// when it did not end within limit_s and was stopped.
int inChild(const std::function<int()>& body, int limit_s = 60) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  pollfd ended{handle, POLLIN, 0};
  if (handle >= 0 && poll(&ended, 1, limit_s * 1000) == 0) kill(pid, SIGKILL);
  if (handle >= 0) close(handle);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Read {
  std::optional<HistoryReading> reading;
  std::vector<std::pair<long, HistoryEntry>> entries;
  std::vector<std::pair<long, std::string>> damaged;
};

class HistoryFileTest : public testing::Test {
 protected:
  std::string bytes() const { return test::readTextFile(folder_.file("History.tsv")); }
  void putBytes(const std::string& bytes) const { writeAll(folder_.file("History.tsv"), bytes); }
  Read readBack() const {
    Read result;
    result.reading = file_.forEachEntry(
        [&](long line, const HistoryEntry& entry) { result.entries.emplace_back(line, entry); },
        [&](long line, const std::string& fault) { result.damaged.emplace_back(line, fault); });
    return result;
  }

  test::ScratchFolder folder_;
  HistoryFile file_{folder_.path().string()};
};

TEST_F(HistoryFileTest, TheFirstEntryMakesTheFileAndEachLaterOneGoesAfterTheOthers) {
  EXPECT_EQ(file_.path(), folder_.file("History.tsv"));
  EXPECT_FALSE(readBack().reading) << "no file, nothing read";
  file_.append(drill("Ann", 12, 8));
  EXPECT_EQ(bytes(), kHeader + historyLine(drill("Ann", 12, 8)));
  const std::string before = bytes();
  file_.append(drill("Bo", 9, 5));
  EXPECT_EQ(bytes(), before + historyLine(drill("Bo", 9, 5)));
  const Read back = readBack();
  ASSERT_EQ(back.entries.size(), 2u);
  EXPECT_EQ(back.entries[0].first, 3);
  EXPECT_EQ(back.entries[0].second.name, "Ann");
  EXPECT_EQ(back.entries[0].second.id, historyId(drill("Ann", 12, 8)));
  EXPECT_EQ(back.entries[1].first, 4);
  EXPECT_TRUE(back.damaged.empty());
  EXPECT_EQ(back.reading->lines, 4);
  EXPECT_EQ(back.reading->entries, 2);
}

// A write cut off (the machine went down) left the end of a line behind:
// it stays as it is, ended, and the new entry follows it whole.
TEST_F(HistoryFileTest, ALineLeftWithoutItsEndIsEndedSoTheNewEntryStaysWhole) {
  const std::string torn = kHeader + historyLine(drill("Ann", 12, 8)) + "2026-12-20 10:0";
  putBytes(torn);
  file_.append(drill("Bo", 9, 5));
  EXPECT_EQ(bytes(), torn + "\n" + historyLine(drill("Bo", 9, 5)));
  const Read back = readBack();
  ASSERT_EQ(back.entries.size(), 2u);
  EXPECT_EQ(back.entries[1].first, 5);
  EXPECT_EQ(back.damaged, (std::vector<std::pair<long, std::string>>{{4, "1 fields, not 9"}}));
}

TEST_F(HistoryFileTest, AFileThatCannotTakeAnEntryIsSaidAndLeftAsItWas) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::string message;  // after "cannot ... history file PATH: "
  };
  const fs::path path = folder_.file("History.tsv");
  const Case cases[] = {
      {"a letter", [](const fs::path& p) { writeAll(p, "Dear parents,\n"); },
       "cannot write to history file " + path.string() +
           ": not a history: it does not begin with \"slate-history 1\""},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); },
       "cannot open history file " + path.string() + ": Is a directory"},
      {"a link", [&](const fs::path& p) { fs::create_symlink(folder_.file("elsewhere"), p); },
       "cannot open history file " + path.string() + ": a symbolic link, which is not followed"},
      {"a pipe", [](const fs::path& p) { mkfifo(p.c_str(), 0600); },
       "cannot open history file " + path.string() + ": not a regular file"},
  };
  for (const Case& c : cases) {
    c.make(path);
    const std::string before = fs::is_regular_file(path) ? bytes() : "";
    try {
      file_.append(drill("Ann", 12, 8));
      ADD_FAILURE() << c.what << ": no error";
    } catch (const HistoryFileError& error) {
      EXPECT_EQ(error.what(), c.message) << c.what;
    }
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(bytes(), before) << c.what;
    }
    EXPECT_FALSE(fs::exists(folder_.file("elsewhere"))) << c.what;
    fs::remove(path);
  }
}

// A disk that fills part-way through an entry: a file size limit just past
// the file's end lets the write take a few bytes only.
TEST_F(HistoryFileTest, AnEntryThatCannotBeWrittenWhollyIsTakenBack) {
  const std::string before = kHeader + historyLine(drill("Ann", 12, 8));
  putBytes(before);
  const int child = inChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{before.size() + 10, before.size() + 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      file_.append(drill("Bo", 9, 5));
    } catch (const HistoryFileError& error) {
      return error.reason == "File too large" ? 0 : 10;
    }
    return 11;
  });
  EXPECT_EQ(child, 0) << "10: another reason; 11: no error";
  EXPECT_EQ(bytes(), before);
}

// Another program holds the file: an entry waits for it, says so after
// about a second, and goes on once it is let go.
TEST_F(HistoryFileTest, AnEntryWaitsForAnotherProgramsHoldAndSaysSo) {
  putBytes(kHeader);
  const int held = open(folder_.file("History.tsv").c_str(), O_RDWR | O_CLOEXEC);
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(held, F_OFD_SETLK, &whole), 0);
  test::TalkingChild child([&](const test::TalkingChild::Say& say) {
    close(held);
    file_.onLongWait = [&](const std::string& text) {
      say(text == "Waiting for the history file " + folder_.file("History.tsv") +
                      ": another program is using it"
              ? 'w'
              : '?');
    };
    file_.append(drill("Ann", 12, 8));
    return 0;
  });
  // A child that never says so fails the test rather than hanging it.
  const char word = child.heard(10000);
  EXPECT_EQ(bytes(), kHeader) << "written while another program held the file";
  close(held);
  EXPECT_EQ(word, 'w') << "0: the entry waited without saying so";
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(bytes(), kHeader + historyLine(drill("Ann", 12, 8)));
}

// A classroom: 16 programs finishing drills at the same moment, four of
// them for each of four pupils, the first of them all making the file.
// Every entry is there once and whole, and the header once, at the top.
TEST_F(HistoryFileTest, ProgramsFinishingAtOnceEachKeepEveryEntryWhole) {
  constexpr int kProcesses = 16;
  constexpr int kDrillsEach = 40;
  const auto pupil = [](int process) { return "P" + std::to_string(process % 4); };
  const std::vector<int> statuses = test::runTogether(kProcesses, [&](int p) {
    HistoryFile file(folder_.path().string());
    for (int i = 0; i < kDrillsEach; ++i) file.append(drill(pupil(p), 100 * p + i + 1, i));
    return 0;
  });
  EXPECT_EQ(statuses, std::vector<int>(kProcesses, 0)) << "100: an entry was refused";

  const std::string file = bytes();
  ASSERT_TRUE(file.starts_with(kHeader));
  EXPECT_EQ(file.find(kHistoryVersionLine, 1), std::string::npos) << "a second header";
  const Read back = readBack();
  EXPECT_TRUE(back.damaged.empty())
      << back.damaged.front().first << ": " << back.damaged.front().second;
  std::set<std::pair<int, int>> seen;
  for (const auto& [line, entry] : back.entries) {
    const int minuend = entry.problems.at(0).minuend;
    const int process = (minuend - 1) / 100;
    EXPECT_EQ(entry.name, pupil(process));
    EXPECT_TRUE(seen.emplace(process, entry.problems[0].subtrahend).second) << "twice: " << line;
  }
  EXPECT_EQ(seen.size(), std::size_t{kProcesses * kDrillsEach});
  EXPECT_EQ(back.reading->lines, 2 + kProcesses * kDrillsEach);
}

// What a teacher's hands, a spreadsheet, two files put together or a later
// version may leave: each line that is no entry is said by its number and
// passed over, and the entries around it are read.
TEST_F(HistoryFileTest, EachLineThatIsNoEntryIsSaidByItsNumberAndPassedOver) {
  const auto line = [](const std::string& name, int minuend) {
    return historyLine(drill(name, minuend, 1));
  };
  const auto crlf = [](std::string text) { return text.insert(text.size() - 1, "\r"); };
  putBytes(kHeader +                                            // 1, 2
           line("Ann", 5) +                                     // 3
           "Ann's drill went well\n" +                          // 4
           crlf(line("Bo", 6)) +                                // 5: saved with CR LF
           "\n" +                                               // 6: a blank line
           kHeader +                                            // 7, 8: another file's start
           line("Cy", 7) +                                      // 9
           "slate-history 2\n" +                                // 10
           std::string(20'000, 'x') + "\n" +                    // 11
           line("Di", 8) +                                      // 12
           line("Ed", 9).substr(0, line("Ed", 9).size() - 1));  // 13, no line end
  const Read back = readBack();
  std::vector<std::pair<long, std::string>> names;
  for (const auto& [number, entry] : back.entries) names.emplace_back(number, entry.name);
  EXPECT_EQ(names, (std::vector<std::pair<long, std::string>>{
                       {3, "Ann"}, {5, "Bo"}, {9, "Cy"}, {12, "Di"}, {13, "Ed"}}));
  EXPECT_EQ(back.damaged, (std::vector<std::pair<long, std::string>>{
                              {4, "1 fields, not 9"},
                              {10, "version 2 of the history, read as version 1"},
                              {11, "longer than 16384 bytes"}}));
  EXPECT_EQ(back.reading->lines, 13);
  EXPECT_EQ(back.reading->entries, 5);
  EXPECT_EQ(back.reading->damaged, 3);
}

// The peak resident memory of this process, in kB.
long peak_kB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return -1;
}

// A history of years of a big school's drills, far more than a few
// megabytes: every entry read, and the reader's memory a few blocks.
TEST_F(HistoryFileTest, AHugeHistoryIsReadInBoundedMemory) {
  constexpr int kEntries = 250'000;
  {
    std::ofstream out(folder_.file("History.tsv"), std::ios::binary);
    out << kHeader;
    for (int i = 0; i < kEntries; ++i) out << historyLine(drill("P" + std::to_string(i), i + 1, i));
  }
  ASSERT_GT(fs::file_size(folder_.file("History.tsv")), 16u << 20);
  const int child = inChild([&] {
    const long before_kB = peak_kB();
    long entries = 0;
    long damaged = 0;
    file_.forEachEntry([&](long, const HistoryEntry&) { ++entries; },
                       [&](long, const std::string&) { ++damaged; });
    if (entries != kEntries || damaged != 0) return 10;
#ifdef __SANITIZE_ADDRESS__
    // The address sanitizer holds freed memory back (a quarter of a
    // gigabyte of it), so its build can say nothing of the reader's.
    constexpr long kCeiling_kB = std::numeric_limits<long>::max();
#else
    constexpr long kCeiling_kB = 4096;
#endif
    if (peak_kB() - before_kB > kCeiling_kB) return 11;
    return 0;
  });
  EXPECT_EQ(child, 0) << "10: entries lost or damaged; 11: more than 4 MB taken";
}

// A file made sparse (gigabytes that take no disk and read as zero bytes)
// is one damaged line there: passed over without reading it, so that a lock
// another program holds in it does not hold the reader back.
TEST_F(HistoryFileTest, AHoleOfGigabytesIsPassedOverNotRead) {
  const long hole = 3l << 30;
  {
    std::ofstream out(folder_.file("History.tsv"), std::ios::binary);
    out << kHeader << historyLine(drill("Ann", 5, 1));
    out.seekp(hole);
    out << "\n" << historyLine(drill("Bo", 6, 1));
  }
  const int inTheHole = open(folder_.file("History.tsv").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(inTheHole, 0);
  if (lseek(inTheHole, 4096, SEEK_DATA) < hole - 4096) {
    close(inTheHole);
    GTEST_SKIP() << "the scratch folder's file system keeps no holes";
  }
  struct flock held {};
  held.l_type = F_WRLCK;
  held.l_whence = SEEK_SET;
  held.l_start = 2l << 30;
  held.l_len = 100;
  ASSERT_EQ(fcntl(inTheHole, F_OFD_SETLK, &held), 0);
  const int child = inChild(
      [&] {
        const Read back = readBack();
        if (back.entries.size() != 2 || back.entries[1].first != 5) return 10;
        return back.damaged ==
                       std::vector<std::pair<long, std::string>>{{4, "longer than 16384 bytes"}}
                   ? 0
                   : 11;
      },
      30);
  close(inTheHole);
  EXPECT_EQ(child, 0) << "-1: the reader waited in the hole; 10: entries lost; 11: damage";
}

}  // namespace
}  // namespace slate

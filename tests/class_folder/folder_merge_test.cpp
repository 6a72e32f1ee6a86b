// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of a class's files meeting: a drill merged once however often it
// is sent, two programs' drills for one pupil both kept, a late drill that
// does not undo a newer one, and whole files merged record by record and
// entry by entry, with bytes that are no score file refused for a reason.
#include "common/class_folder/folder_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace slate {
namespace {

HistoryEntry drill(ProgramId program, int option, int right, int tried, LocalTime ended) {
  HistoryEntry entry;
  entry.ended = ended;
  entry.className = "4B";
  entry.name = "Zoë";
  entry.program = program;
  entry.option = option;
  if (option >= 3) {
    entry.right = right;
    entry.tried = tried;
  }
  // Every problem tried, the first ones right.
  for (int i = 0; i < std::max(tried, 1); ++i)
    entry.problems.push_back({12, 8, {i < right ? "4" : "3"}, i < right});
  return entry;
}

constexpr LocalTime kMonday{2027, 1, 4, 9, 30, 0};
constexpr LocalTime kTuesday{2027, 1, 5, 9, 30, 0};

// The counts field as the score file keeps it, from slot 1 kind 1 on.
std::string countsOfOnly(std::string_view scores) {
  EXPECT_EQ(scores.size(), 54u);
  return std::string(scores.substr(22));
}

TEST(DrillMerge, ADrillIsAddedOnceHoweverOftenItIsSent) {
  const HistoryEntry entry = drill(ProgramId::Quizzer, 4, 7, 9, kMonday);
  const DrillMerge first = mergeDrill("", "", entry);
  EXPECT_TRUE(first.added);
  EXPECT_TRUE(first.scoresChanged);
  EXPECT_TRUE(first.history.starts_with("slate-history 1\nended\t"));
  EXPECT_EQ(historyIds(first.history), std::vector<std::string>{historyId(entry)});
  // Quizzer's slot 1, its option 4 the second kind: tried then right.
  EXPECT_EQ(first.scores.substr(0, 22), std::string("4B             Zo\x89    "));
  EXPECT_EQ(countsOfOnly(first.scores), "00000907" + std::string(24, '0'));

  const DrillMerge again = mergeDrill(first.scores, first.history, entry);
  EXPECT_FALSE(again.added);
  EXPECT_FALSE(again.scoresChanged);
  EXPECT_EQ(again.history, first.history);
  EXPECT_EQ(again.scores, first.scores);
}

TEST(DrillMerge, EachProgramKeepsItsOwnGroupAndALateDrillDoesNotUndoANewerOne) {
  const HistoryEntry quizzer = drill(ProgramId::Quizzer, 3, 5, 5, kTuesday);
  const HistoryEntry borrower = drill(ProgramId::Borrower, 4, 2, 4, kTuesday);
  const DrillMerge one = mergeDrill("", "", quizzer);
  const DrillMerge both = mergeDrill(one.scores, one.history, borrower);
  EXPECT_EQ(countsOfOnly(both.scores), "0505000000000402" + std::string(16, '0'));

  // Monday's quizzer drill, kept offline, arrives after Tuesday's.
  const DrillMerge late =
      mergeDrill(both.scores, both.history, drill(ProgramId::Quizzer, 3, 1, 5, kMonday));
  EXPECT_TRUE(late.added);
  EXPECT_FALSE(late.scoresChanged);
  EXPECT_EQ(late.scores, both.scores);
  EXPECT_EQ(historyIds(late.history).size(), 3u);
}

TEST(DrillMerge, PractiseOptionsAndNamesNoRecordHoldsGoToTheHistoryOnly) {
  HistoryEntry longName = drill(ProgramId::Quizzer, 4, 1, 1, kMonday);
  longName.name = "Maximilian";
  HistoryEntry blankEnd = drill(ProgramId::Quizzer, 4, 1, 1, kMonday);
  blankEnd.name = "Pat ";
  HistoryEntry polish = drill(ProgramId::Quizzer, 4, 1, 1, kMonday);
  polish.className = "4\u0141";  // Ł: not in the code page
  HistoryEntry tab = drill(ProgramId::Quizzer, 4, 1, 1, kMonday);
  tab.name = "P\tt";
  for (const HistoryEntry& entry :
       {drill(ProgramId::Borrower, 2, 0, 0, kMonday), longName, blankEnd, polish, tab}) {
    const DrillMerge merge = mergeDrill("", "", entry);
    EXPECT_TRUE(merge.added) << entry.name;
    EXPECT_FALSE(merge.scoresChanged) << entry.name;
    // Sent again, it is found in the history and adds nothing anywhere.
    const DrillMerge again = mergeDrill(merge.scores, merge.history, entry);
    EXPECT_EQ(again.scores, "") << entry.name;
    EXPECT_FALSE(again.added) << entry.name;
  }
}

TEST(ScoreFileFault, WholeRecordsOfTheRightCharactersOnly) {
  const std::string good = std::string("4B             Pat    ") + std::string(32, '0');
  struct Case {
    const char* what;
    std::string bytes;
    std::string fault;  // "" for a score file
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"one record", good, ""},
      {"a hole between records", good + std::string(54, '\0') + good, ""},
      {"cut short", good.substr(0, 53),
       "it is 53 bytes long, not a whole number of 54-byte records"},
      {"a CSV", std::string("class,name,right,tried\r\n4B,Pat,3,5\r\n") + std::string(18, 'x'),
       "record 1 holds 0x0D in its counts, which a score file never has"},
      {"a picture", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(46, 'A'),
       "record 1 holds 0x0D in its name, which a score file never has"},
      {"a letter in the counts", good + good.substr(0, 53) + "x",
       "record 2 holds 0x78 in its counts, which a score file never has"},
  };
  for (const Case& c : cases) EXPECT_EQ(scoreFileFault(c.bytes), c.fault) << c.what;
}

TEST(WholeFiles, ScoreFilesMergeByPupilAndHistoriesByEntry) {
  const auto record = [](const char* name, const char* counts) {
    return std::string("4B             ") + name + counts;
  };
  const std::string zeros(32, '0');
  const std::string base = record("Ann    ", zeros.c_str()) + record("Ben    ", zeros.c_str());
  const std::string incoming = record("Ben    ", ("0503" + zeros.substr(4)).c_str()) +
                               record("Ann    ", zeros.c_str()) + record("Cy     ", zeros.c_str());
  RecordCounts counts;
  const std::string merged = mergeScoreFiles(base, incoming, counts);
  EXPECT_EQ(counts.added, 1);
  EXPECT_EQ(counts.updated, 1);
  EXPECT_EQ(counts.unchanged, 1);
  EXPECT_EQ(merged, base.substr(0, 54) + incoming.substr(0, 54) + incoming.substr(108));

  const DrillMerge laptop = mergeDrill("", "", drill(ProgramId::Quizzer, 4, 7, 9, kMonday));
  const DrillMerge other = mergeDrill("", "", drill(ProgramId::Quizzer, 4, 8, 9, kTuesday));
  // A file saved without its last line end, and a line a spreadsheet broke.
  std::string base2 = laptop.history;
  base2.pop_back();
  const std::string incoming2 =
      other.history + laptop.history.substr(laptop.history.rfind("2027")) + "2027-01-06\tbroken\n";
  EntryCounts entries;
  const std::string history = mergeHistories(base2, incoming2, entries);
  EXPECT_EQ(entries.added, 1);
  EXPECT_EQ(entries.present, 1);
  EXPECT_EQ(entries.damaged, 1);
  EXPECT_EQ(history, laptop.history + other.history.substr(other.history.rfind("2027")));
  EXPECT_EQ(historyFault(history), "");
  EXPECT_EQ(historyFault("ended\tclass\n"), "it does not begin with \"slate-history 1\"");
}

TEST(DrillMerge, InTheSameSecondTheDrillMergedLastStands) {
  // Two computers with the same clock, one pupil and option: as when one
  // computer stores them in turn, the later store keeps its counts.
  const DrillMerge first = mergeDrill("", "", drill(ProgramId::Quizzer, 4, 2, 5, kMonday));
  const DrillMerge second =
      mergeDrill(first.scores, first.history, drill(ProgramId::Quizzer, 4, 4, 5, kMonday));
  EXPECT_TRUE(second.scoresChanged);
  EXPECT_EQ(countsOfOnly(second.scores), "00000504" + std::string(24, '0'));
}

TEST(WholeFiles, HolesAndACutShortRecordNeverBecomePupils) {
  const std::string zeros(32, '0');
  const std::string ann = "4B             Ann    " + zeros;
  const std::string ben = "4B             Ben    " + zeros;
  // A sparse file from a laptop: the hole between its records is no pupil.
  RecordCounts counts;
  EXPECT_EQ(mergeScoreFiles("", ann + std::string(54, '\0') + ben, counts), ann + ben);
  EXPECT_EQ(counts.added, 2);
  // A last record cut short is made whole before a new pupil goes on.
  const std::string cut = ann.substr(0, 50);
  const std::string updated = withScoreUpdate(cut, {"4B", "Ben", {1, 2}, 5, 3});
  ASSERT_EQ(updated.size(), 108u);
  EXPECT_EQ(updated.substr(0, 54), cut + "    ");
  EXPECT_EQ(findScoreRecord(updated, "4B", "Ben"), 2);
}

}  // namespace
}  // namespace slate

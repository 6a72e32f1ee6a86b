// SPDX-License-Identifier: GPL-3.0-or-later
// The histories the golden cases keep, as the programs wrote them, read
// back whole: every line an entry or a header line, and each scored drill's
// right count the count of its problems marked right, so the programs judge
// each answer as the history says they did.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/history/history_file.h"

namespace slate {
namespace {

namespace fs = std::filesystem;

TEST(GoldenHistories, EveryLineTheProgramsWroteReadsBackAsAnEntry) {
  int files = 0;
  for (const auto& folder : fs::directory_iterator(SLATE_SOURCE_DIR "/tests/cases")) {
    if (!fs::exists(folder.path() / "History.tsv")) continue;
    const std::string name = folder.path().filename().string();
    ++files;
    long entries = 0;
    const auto reading = HistoryFile(folder.path().string())
                             .forEachEntry(
                                 [&](long line, const HistoryEntry& entry) {
                                   ++entries;
                                   EXPECT_FALSE(entry.problems.empty()) << name << ":" << line;
                                   if (!entry.right) return;
                                   const auto marked = std::count_if(
                                       entry.problems.begin(), entry.problems.end(),
                                       [](const HistoryProblem& p) { return p.right == true; });
                                   EXPECT_EQ(marked, *entry.right) << name << ":" << line;
                                 },
                                 [&](long line, const std::string& fault) {
                                   ADD_FAILURE() << name << ":" << line << ": " << fault;
                                 });
    ASSERT_TRUE(reading) << name;
    // An empty file: the case's drill never ended.
    if (reading->lines > 0) {
      EXPECT_EQ(reading->lines, entries + 2) << name;
    }
  }
  EXPECT_GE(files, 20);
}

}  // namespace
}  // namespace slate

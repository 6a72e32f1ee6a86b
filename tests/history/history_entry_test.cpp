// SPDX-License-Identifier: GPL-3.0-or-later
// The history's line, field by field: each program's entries as they are
// written and read back, the pupil's names kept as text, the id, and every
// kind of damaged line said for what it is.
#include "common/history/history_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace slate {
namespace {

HistoryEntry quizzerDigitsOnly() {
  HistoryEntry entry;
  entry.ended = {2026, 12, 20, 10, 0, 4};
  entry.className = "4B";
  entry.name = "Pat";
  entry.program = ProgramId::Quizzer;
  entry.option = 4;
  entry.right = 1;
  entry.tried = 3;
  entry.problems = {{12, 8, {"4"}, true}, {9, 5, {"0"}, false}, {3, 1, {"2"}, true}};
  return entry;
}

TEST(HistoryLine, EachProgramsDrillIsOneTabSeparatedLineThatReadsBackAsItWas) {
  struct Case {
    const char* what;
    HistoryEntry entry;
    std::string fields;  // all but the id
  };
  HistoryEntry countingBack = quizzerDigitsOnly();
  countingBack.option = 2;
  countingBack.right.reset();
  countingBack.tried.reset();
  countingBack.problems = {{13, 8, {"6", "5"}, true}, {12, 5, {"8", "8"}, false}};
  HistoryEntry steps = quizzerDigitsOnly();
  steps.program = ProgramId::Borrower;
  steps.option = 3;
  steps.right = 1;
  steps.tried = 2;
  steps.problems = {{4524, 1128, {"3396"}, true}, {98556, 50372, {"38084"}, false}};
  HistoryEntry demonstration = steps;
  demonstration.ended = {2027, 1, 5, 9, 7, 0};
  demonstration.option = 1;
  demonstration.right.reset();
  demonstration.tried.reset();
  demonstration.problems = {{5911, 4428, {}, std::nullopt}};
  const Case cases[] = {
      {"quizzer, digits only", quizzerDigitsOnly(),
       "2026-12-20 10:00:04\t4B\tPat\tquizzer\t4\t1\t3\t12-8=4:right 9-5=0:wrong 3-1=2:right"},
      {"quizzer, counting back: two tries each", countingBack,
       "2026-12-20 10:00:04\t4B\tPat\tquizzer\t2\t\t\t13-8=6,5:right 12-5=8,8:wrong"},
      {"borrower, steps: a digit for each column", steps,
       "2026-12-20 10:00:04\t4B\tPat\tborrower\t3\t1\t2\t4524-1128=3396:right "
       "98556-50372=38084:wrong"},
      {"borrower, demonstration: nothing answered", demonstration,
       "2027-01-05 09:07:00\t4B\tPat\tborrower\t1\t\t\t5911-4428"},
  };
  for (const Case& c : cases) {
    const std::string line = historyLine(c.entry);
    EXPECT_EQ(line, c.fields + "\t" + historyId(c.entry) + "\n") << c.what;
    std::string fault;
    const auto read = parseHistoryLine(line.substr(0, line.size() - 1), fault);
    ASSERT_TRUE(read) << c.what << ": " << fault;
    HistoryEntry expected = c.entry;
    expected.id = historyId(c.entry);
    EXPECT_EQ(*read, expected) << c.what;
  }
}

// A class or name from a block, as the code page gives it once it is UTF-8:
// nothing in it can split the line or run as a spreadsheet's formula.
TEST(HistoryLine, NamesStayTextWhateverTheyHold) {
  struct Case {
    std::string text;
    std::string field;
  };
  const Case cases[] = {
      {"Zoë", "Zoë"},
      {"=1+1", "\\=1+1"},
      {"+44", "\\+44"},
      {"-x", "\\-x"},
      {"@me", "\\@me"},
      {"a=b", "a=b"},
      {"Jo\tAnn", "Jo\\tAnn"},
      {"two\nlines\r", "two\\nlines\\r"},
      {"back\\slash", "back\\\\slash"},
      {std::string("\x01\x7f", 2), "\\x01\\x7f"},
      {"", ""},
  };
  for (const Case& c : cases) {
    HistoryEntry entry = quizzerDigitsOnly();
    entry.className = c.text;
    entry.name = c.text;
    const std::string line = historyLine(entry);
    EXPECT_EQ(line.substr(20, 2 * c.field.size() + 2), c.field + "\t" + c.field + "\t") << c.field;
    std::string fault;
    const auto read = parseHistoryLine(line.substr(0, line.size() - 1), fault);
    ASSERT_TRUE(read) << c.field << ": " << fault;
    EXPECT_EQ(read->className, c.text);
    EXPECT_EQ(read->name, c.text);
  }
}

TEST(HistoryLine, TheIdIsMadeFromEverythingElseInTheLine) {
  const HistoryEntry entry = quizzerDigitsOnly();
  const std::string id = historyId(entry);
  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(historyId(quizzerDigitsOnly()), id);
  HistoryEntry given = entry;
  given.id = "0123456789abcdef";
  EXPECT_EQ(historyId(given), id) << "its own id is not part of it";
  EXPECT_TRUE(historyLine(given).ends_with("\t0123456789abcdef\n"));
  std::vector<HistoryEntry> others(4, entry);
  others[0].ended.second = 5;
  others[1].name = "Pam";
  others[2].problems[1].answers = {"1"};
  others[3].option = 3;
  for (const HistoryEntry& other : others) EXPECT_NE(historyId(other), id);
}

TEST(HistoryLine, ALineThatIsNoEntrySaysWhatIsWrongWithIt) {
  const std::string good = historyLine(quizzerDigitsOnly());
  const std::string id = good.substr(good.size() - 17, 16);
  struct Case {
    std::string line;
    const char* fault;
  };
  const auto line = [&](const std::string& fields) { return fields + "\t" + id; };
  const std::string start = "2026-12-20 10:00:04\t4B\tPat\t";
  const Case cases[] = {
      {"", "1 fields, not 9"},
      {"2026-12-20 10:00:04\t4B\tPat\tquizzer\t4\t1\t3\t12-8=4:right", "8 fields, not 9"},
      {line("2026-02-29 10:00:04\t4B\tPat\tquizzer\t4\t1\t1\t12-8=4:right"),
       "the date is not YYYY-MM-DD hh:mm:ss"},
      {line("2026-12-20 24:00:00\t4B\tPat\tquizzer\t4\t1\t1\t12-8=4:right"),
       "the date is not YYYY-MM-DD hh:mm:ss"},
      {line("20 Dec 2026 10:00\t4B\tPat\tquizzer\t4\t1\t1\t12-8=4:right"),
       "the date is not YYYY-MM-DD hh:mm:ss"},
      {line("2026-12-20 10:00:04\t4\x01"
            "B\tPat\tquizzer\t4\t1\t1\t12-8=4:right"),
       "the class holds a control character"},
      {line(start.substr(0, 23) + "\\q\tquizzer\t4\t1\t1\t12-8=4:right"),
       "the name holds an unknown escape \\q"},
      {line(start.substr(0, 23) + "Pa\\\tquizzer\t4\t1\t1\t12-8=4:right"),
       "the name holds a backslash at its end"},
      {line(start.substr(0, 23) + "\\x4\tquizzer\t4\t1\t1\t12-8=4:right"),
       "the name holds \\x without two hexadecimal digits"},
      {line(start.substr(0, 23) + "Zo\xeb\tquizzer\t4\t1\t1\t12-8=4:right"),
       "the name holds not UTF-8"},
      {line(start + "gridpage\t4\t1\t1\t12-8=4:right"), "unknown program"},
      {line(start + "menu1\t4\t1\t1\t12-8=4:right"), "unknown program"},
      {line(start + "quizzer\t5\t1\t1\t12-8=4:right"), "the option is not 1 to 4"},
      {line(start + "quizzer\t04\t1\t1\t12-8=4:right"), "the option is not 1 to 4"},
      {line(start + "quizzer\t4\t\t\t12-8=4:right"),
       "right and tried are not counts of a scored option"},
      {line(start + "quizzer\t4\t2\t1\t12-8=4:right"),
       "right and tried are not counts of a scored option"},
      {line(start + "quizzer\t4\t1\t2\t12-8=4:right"), "tried is not the number of problems"},
      {line(start + "quizzer\t2\t1\t1\t12-8=4:right"),
       "right and tried are given for an option that counts nothing"},
      {line(start + "quizzer\t4\t0\t1\t"),
       "problem 1 is not MINUEND-SUBTRAHEND with =ANSWERS:right or :wrong"},
      {line(start + "quizzer\t4\t0\t2\t12-8=4:right 12+8=4:wrong"),
       "problem 2 is not MINUEND-SUBTRAHEND with =ANSWERS:right or :wrong"},
      {line(start + "quizzer\t4\t1\t1\t12-8=4"),
       "problem 1 is not MINUEND-SUBTRAHEND with =ANSWERS:right or :wrong"},
      {line(start + "quizzer\t4\t1\t1\t12-8:right"),
       "problem 1 is not MINUEND-SUBTRAHEND with =ANSWERS:right or :wrong"},
      {line(start + "quizzer\t4\t1\t1\t12-8=4,:right"),
       "problem 1 is not MINUEND-SUBTRAHEND with =ANSWERS:right or :wrong"},
      {line(start + "quizzer\t4\t1\t1\t12-8=4:maybe"),
       "problem 1 is not MINUEND-SUBTRAHEND with =ANSWERS:right or :wrong"},
      {start + "quizzer\t4\t1\t1\t12-8=4:right\t" + id.substr(0, 15),
       "the id is not 16 hexadecimal digits"},
      {start + "quizzer\t4\t1\t1\t12-8=4:right\t0123456789ABCDEF",
       "the id is not 16 hexadecimal digits"},
  };
  for (const Case& c : cases) {
    std::string fault;
    EXPECT_FALSE(parseHistoryLine(c.line, fault)) << c.line;
    EXPECT_EQ(fault, c.fault) << c.line;
  }
}

// A later version adds its fields at the end; this one reads its own.
TEST(HistoryLine, FieldsPastTheIdAreALaterVersionsAndPassedOver) {
  const std::string line = historyLine(quizzerDigitsOnly());
  std::string fault;
  const auto read = parseHistoryLine(line.substr(0, line.size() - 1) + "\tlater\t", fault);
  ASSERT_TRUE(read) << fault;
  EXPECT_EQ(historyLine(*read), line);
}

TEST(HistoryLine, OnlyAVersionLineNamesAVersion) {
  EXPECT_EQ(historyVersionOf(kHistoryVersionLine), kHistoryVersion);
  EXPECT_EQ(historyVersionOf("slate-history 12"), 12);
  for (const std::string_view other :
       {std::string_view("slate-history"), std::string_view("slate-history 0"),
        std::string_view("slate-history 1 "), std::string_view("slate-history x"),
        std::string_view("Slate-history 1"), kHistoryHeaderRow}) {
    EXPECT_FALSE(historyVersionOf(other)) << other;
  }
}

}  // namespace
}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// gridpage as the teacher meets it: the real executable on the headless
// host, driven by key scripts, judged by its screens, sounds and the
// printer bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "support/snapshot.h"

namespace slate {
namespace {

using test::ProgramSandbox;
using test::TraceRecord;

constexpr double kStart_s = 36000;

struct GridpageRun {
  test::ProgramRun run;
  std::vector<TraceRecord> screens;  // gridpage's own: one at each key taken
  int beeps = 0;
  int bells = 0;
  bool chainedToMenu = false;
  std::string printed;
  std::vector<test::Snapshot> snapshots;  // when asked for: one with each screen
};

GridpageRun runGridpage(const std::string& keys, bool snapshots = false) {
  ProgramSandbox box;
  box.writeKeys(keys);
  GridpageRun result;
  std::map<std::string, std::optional<std::string>> settings{
      {"SLATE_SEED", "14"},
      {"SLATE_DATE", "20 Dec 2026"},
      {"SLATE_PRINTER", "file:" + box.path("printer.prn")}};
  if (snapshots) settings["SLATE_SNAPSHOTS"] = box.path("shots");
  result.run = box.run("gridpage", settings);
  for (const TraceRecord& record : test::parseTrace(result.run.traceText)) {
    if (record.kind == "chain") {
      result.chainedToMenu = record.argument == "menu1";
      break;
    }
    if (record.kind == "screen") result.screens.push_back(record);
    result.beeps += record.kind == "beep";
    result.bells += record.kind == "bell";
  }
  if (std::filesystem::exists(box.path("printer.prn"))) {
    result.printed = box.readFile("printer.prn");
  }
  for (std::size_t i = 1; snapshots && i <= result.screens.size(); ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "/%04zu.png", i);
    result.snapshots.emplace_back(box.path("shots") + name);
  }
  return result;
}

std::vector<std::string> tokens(const std::string& script) {
  std::istringstream in(script);
  std::vector<std::string> found;
  for (std::string token; in >> token;) found.push_back(token);
  return found;
}

// Each answer on the answer sheet is its number, " - " and wide print.
int answersPrinted(const std::string& bytes) {
  int count = 0;
  for (std::size_t at = bytes.find(" - \x0e"); at != std::string::npos;
       at = bytes.find(" - \x0e", at + 1)) {
    ++count;
  }
  return count;
}

const std::string kCountQuestion = "   How many problems? (3-18)";

struct CountCase {
  const char* name;
  const char* keys;   // typed at the count question
  const char* shown;  // row 15 from column 29 on when the confirmation waits
  int beeps;
  bool paused;  // the 1.5-second pause after a rounding
  int problems;
};

void PrintTo(const CountCase& c, std::ostream* out) {
  *out << c.name << ": " << c.keys;
}

class CountEntry : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountEntry, RoundsUpToAMultipleOfThree) {
  const CountCase& c = GetParam();
  const std::string script = std::string("space 3 ") + c.keys + " y space esc";
  const GridpageRun result = runGridpage(script);
  ASSERT_TRUE(result.chainedToMenu) << result.run.stderrText << result.run.traceText;
  const std::vector<std::string> keys = tokens(script);
  ASSERT_EQ(result.screens.size(), keys.size() + 1);
  const TraceRecord& atConfirmation = result.screens[keys.size() - 3];
  EXPECT_EQ(atConfirmation.rows[14], kCountQuestion + c.shown) << atConfirmation.screenText();
  EXPECT_EQ(result.beeps, c.beeps);
  EXPECT_EQ(atConfirmation.t_s - kStart_s, c.paused ? 1.5 : 0.0);
  EXPECT_EQ(answersPrinted(result.printed), c.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CountEntry,
    ::testing::Values(CountCase{"SevenGivesNine", "7", "     9", 1, true, 9},
                      CountCase{"ThreeIsTakenSilently", "3", "     3", 0, false, 3},
                      CountCase{"OneFiveGivesFifteenSilently", "1 5", "     15", 0, false, 15},
                      CountCase{"OneZeroGivesTwelve", "1 0", "     12", 1, true, 12},
                      CountCase{"ZeroTwoGivesThree", "0 2", "     3", 1, true, 3},
                      CountCase{"ZeroZeroGivesNone", "0 0", "     00", 0, false, 0},
                      CountCase{"TwoStartsTheCountAgain", "2 1 8", "     18", 0, false, 18},
                      CountCase{"OneNineGivesEighteen", "1 9", "     18", 1, true, 18},
                      // The letter and Esc only beep: the count is still to type.
                      CountCase{"ALetterOnlyBeeps", "x esc 6", "     6", 2, false, 6}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(GridpageProgram, TheQuestionsTakeOnlyTheirKeysAndEscStillPrints) {
  // Wrong digits, Esc and a letter ring the bell at the digits question; the
  // confirmation ignores the letter; "N" asks both questions again; Esc at
  // the prompt before printing goes on; Esc at the start screen leaves.
  const std::string script = "space 1 6 esc x 4 6 x N 3 1 5 Y esc esc";
  const GridpageRun result = runGridpage(script, true);
  ASSERT_TRUE(result.chainedToMenu) << result.run.stderrText << result.run.traceText;
  ASSERT_EQ(result.screens.size(), tokens(script).size() + 1);
  EXPECT_EQ(result.bells, 4);
  EXPECT_EQ(result.beeps, 0);

  const TraceRecord& askedAgain = result.screens[9];  // at the second "3"
  EXPECT_EQ(askedAgain.rows[11], "   How many digits? (2-5)         ?");
  EXPECT_EQ(askedAgain.rows[14], kCountQuestion);
  EXPECT_EQ(askedAgain.rows[15], "     (Multiples of 3 please!)");
  EXPECT_EQ(askedAgain.rows[17], "");

  const TraceRecord& beforePrinting = result.screens[13];  // at the first Esc
  EXPECT_EQ(beforePrinting.rows[11], "   How many digits? (2-5)         3");
  EXPECT_EQ(beforePrinting.rows[14], kCountQuestion + "     15");
  EXPECT_EQ(beforePrinting.rows[17], "   Is this correct? (Y/N)         y");
  EXPECT_EQ(beforePrinting.rows[20], "  Working on Subtraction Worksheet");
  // Each answer stands on a magenta bar two pixel rows high just under its
  // text row, from x 256 to 288.
  const test::Snapshot& shot = result.snapshots[13];
  for (const int row : {12, 15, 18}) {
    const int y = 8 * row;
    for (int x = 250; x <= 295; ++x) {
      const int bar = x >= 256 && x <= 288 ? 2 : 0;
      EXPECT_EQ(shot.pixel(x, y), bar) << "x " << x << ", text row " << row;
      EXPECT_EQ(shot.pixel(x, y + 1), bar) << "x " << x << ", text row " << row;
      EXPECT_EQ(shot.pixel(x, y + 2), 0) << "x " << x << ", text row " << row;
    }
  }

  const TraceRecord& startAgain = result.screens[14];
  EXPECT_EQ(startAgain.rows[10], "   This program makes Subtraction");
  EXPECT_EQ(startAgain.rows[20], "");
  EXPECT_EQ(result.screens.back().rows[20], "    Loading Menu...");

  EXPECT_EQ(result.printed.find("\x0eSUBTRACTION WORKSHEET - 3 Digit Numbers)\r\n"), 0u);
  EXPECT_EQ(answersPrinted(result.printed), 15);
}

}  // namespace
}  // namespace slate

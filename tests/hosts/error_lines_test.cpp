// SPDX-License-Identifier: GPL-3.0-or-later
// Error lines name the setting or file at fault; whatever the value holds
// (line ends, control bytes, a hundred kilobytes), the line stays one line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "common/platform/errors.h"
#include "common/printing/printing_module.h"
#include "common/text/error_text.h"
#include "support/program_runner.h"

namespace slate {
namespace {

// Every line of text is short and free of control bytes; returns their count.
int expectShortPlainLines(const std::string& text, const std::string& context) {
  int lines = 0;
  std::size_t start = 0;
  // An empty text gives 0. A line end closes a line and doesn't open another, so "a\n" and "a"
  // both count as 1, and an empty line in the middle counts too.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), kMaxErrorLine_bytes + 100) << context;
    for (const char c : line) {
      // Where char is signed, bytes from 128 up are negative and would pass as less than 32, so
      // UTF-8 text would be taken for control bytes.
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_FALSE(byte < 32 || byte == 127) << context << ": control byte in " << line;
    }
    ++lines;
    start = end + 1;
  }
  return lines;
}

// Holds a line end, a carriage return, a terminal colour sequence and a backslash before the long
// run of x, so one value tests both escaping and cutting.
const std::string kHostile = "1\n2\r\x1b[31m\\" + std::string(100 * 1024, 'x');

TEST(ErrorLines, OutsideValuesAreEscapedAndCut) {
  test::ProgramSandbox box;
  // The line end is in the file's name as well, so the path in the message needs escaping just as
  // the contents do.
  box.writeFile("bad\nblock", "\x01\x02 not a block\n");
  struct Case {
    const char* variable;
    std::string value;
    const char* named;
  };
  const Case cases[] = {
      {"SLATE_SEED", kHostile, "SLATE_SEED"},
      {"SLATE_CLOCK", kHostile, "SLATE_CLOCK"},
      {"SLATE_DATE", "20\nDec", "SLATE_DATE"},
      {"SLATE_SNAPSHOT_NEXT", kHostile, "SLATE_SNAPSHOT_NEXT"},
      {"SLATE_HOST", kHostile, "SLATE_HOST"},
      {"SLATE_TRACE", box.path("no\nfolder/" + std::string(5000, 't')), "trace file"},
      {"SLATE_STATE", box.path("bad\nblock"), "bad magic"},
  };
  for (const Case& c : cases) {
    const auto run = box.run("menu1", {{c.variable, c.value}});
    EXPECT_NE(run.exitStatus, 0) << c.variable;
    EXPECT_THAT(run.stderrText, ::testing::HasSubstr(c.named)) << c.variable;
    const int lines = expectShortPlainLines(run.stderrText, c.variable);
    // The damaged block is said and the run goes on to the end of its keys.
    EXPECT_EQ(lines, std::string(c.variable) == "SLATE_STATE" ? 2 : 1) << run.stderrText;
  }

  box.writeKeys("a \x01" + std::string(100 * 1024, 'k') + " b");
  const auto run = box.run("menu1");
  EXPECT_EQ(run.exitStatus, 1);
  // Only the start of the token can be matched, since the 100 KB of k are cut further on.
  EXPECT_THAT(run.stderrText, ::testing::HasSubstr("unknown key '\\x01kkk"));
  EXPECT_EQ(expectShortPlainLines(run.stderrText, "key"), 1);
}

// What a terminal could obey beyond the controls below 32: a C1 control as
// a raw byte and in UTF-8, a right-to-left override; a letter in UTF-8 that
// must stay as it is.
const std::string kLetter = "Zo\xC3\xAB";
const std::string kAboveAscii = "\x9B[2J\xC2\x9B[31m" + kLetter + "\xE2\x80\xAE";
const std::string kAboveAsciiShown = "\\x9B[2J\\u009B[31m" + kLetter + "\\u202E";

// Whether text is lines of printable ASCII but for the letter.
::testing::AssertionResult isPrintableButTheLetter(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, kLetter.size(), kLetter) == 0) {
      i += kLetter.size() - 1;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte != '\n' && (byte < 32 || byte > 126)) {
      return ::testing::AssertionFailure() << "byte " << int(byte) << " in " << text;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ErrorLines, ControlsAboveAsciiReachNeitherStandardErrorNorTheTrace) {
  test::ProgramSandbox box;
  const auto seed = box.run("menu1", {{"SLATE_SEED", kAboveAscii}});
  EXPECT_EQ(seed.exitStatus, 1);
  EXPECT_EQ(seed.stderrText, "menu1: SLATE_SEED: not a whole number from 0 to 4294967295 '" +
                                 kAboveAsciiShown + "'\n");

  box.writeKeys("a " + kAboveAscii + " b");
  const auto key = box.run("menu1");
  EXPECT_EQ(key.exitStatus, 1);
  EXPECT_EQ(key.stderrText,
            "menu1: key script " + box.path("keys") + ": unknown key '" + kAboveAsciiShown + "'\n");

  // The drill says at its start, in the trace, that the folder is no folder.
  box.writeKeys("esc");
  box.clearTrace();
  const std::string folder = box.path(kAboveAscii);
  const auto drill = box.run("quizzer", {{"SLATE_SCORES_DIR", folder}});
  EXPECT_EQ(drill.exitStatus, 3) << drill.stderrText;
  std::string notices;
  for (const test::TraceRecord& record : test::parseTrace(drill.traceText)) {
    if (record.kind == "notice") notices += record.argument + "\n";
  }
  EXPECT_EQ(notices, "Scores cannot be saved: SLATE_SCORES_DIR: cannot use the folder " +
                         box.path(kAboveAsciiShown) + ": No such file or directory\n");
  for (const auto* run : {&seed, &key, &drill})
    EXPECT_TRUE(isPrintableButTheLetter(run->stderrText));
}

TEST(ErrorLines, APrinterSettingIsShownEscaped) {
  for (const std::string& setting : {"laser\n" + kHostile, "queue:bad name\r" + kHostile}) {
    // A setting that is taken without an exception is a failure too; only its first 20 bytes are
    // shown, to keep the test's own output readable.
    try {
      makePrinterBackend(setting, PrintSetup{});
      ADD_FAILURE() << "taken: " << setting.substr(0, 20);
    } catch (const PlatformError& error) {
      EXPECT_EQ(expectShortPlainLines(error.what(), setting.substr(0, 20)), 1);
    }
  }
}

TEST(ErrorLines, ShownValuesKeepWhatIsPlainAndSayWhatIsCut) {
  EXPECT_EQ(shownValue("20 Dec"), "20 Dec");
  // The backslash is doubled so that a value holding the four characters \x09 can't be mistaken
  // for an escaped tab.
  EXPECT_EQ(shownValue("a\tb\\c\x7f"), "a\\x09b\\\\c\\x7F");
  // One byte over the limit is enough to cut, and the three dots come on top of the limit.
  EXPECT_EQ(shownValue(std::string(kMaxShownValue_bytes + 1, 'v')),
            std::string(kMaxShownValue_bytes, 'v') + "...");
}

}  // namespace
}  // namespace slate

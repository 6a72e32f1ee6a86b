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
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), kMaxErrorLine_bytes + 100) << context;
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_FALSE(byte < 32 || byte == 127) << context << ": control byte in " << line;
    }
    ++lines;
    start = end + 1;
  }
  return lines;
}

const std::string kHostile = "1\n2\r\x1b[31m\\" + std::string(100 * 1024, 'x');

TEST(ErrorLines, OutsideValuesAreEscapedAndCut) {
  test::ProgramSandbox box;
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
  EXPECT_THAT(run.stderrText, ::testing::HasSubstr("unknown key '\\x01kkk"));
  EXPECT_EQ(expectShortPlainLines(run.stderrText, "key"), 1);
}

TEST(ErrorLines, APrinterSettingIsShownEscaped) {
  for (const std::string& setting : {"laser\n" + kHostile, "queue:bad name\r" + kHostile}) {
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
  EXPECT_EQ(shownValue("a\tb\\c\x7f"), "a\\x09b\\\\c\\x7F");
  EXPECT_EQ(shownValue(std::string(kMaxShownValue_bytes + 1, 'v')),
            std::string(kMaxShownValue_bytes, 'v') + "...");
}

}  // namespace
}  // namespace slate

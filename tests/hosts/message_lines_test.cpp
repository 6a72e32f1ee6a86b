// SPDX-License-Identifier: GPL-3.0-or-later
// Every message that carries a value from outside, wherever it is shown
// (standard error, the standard-output notice, the trace, the window's
// strip, which all take the same made-safe text), is one line: control
// bytes escaped first, then the line cut, so that escaping cannot make it
// longer than the limit again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "common/text/error_text.h"
#include "support/program_runner.h"

namespace slate {
namespace {

constexpr std::size_t kMostBeforeTheMessage_bytes = 20;

// A path through folders that are not there, made of control bytes: four
// names of 250, so that escaped it is four times as long as the limit.
std::string hostilePath(const test::ProgramSandbox& box) {
  std::string path = box.path("no\n\x1b[31mfolder");
  for (int i = 0; i < 4; ++i) path += "/" + std::string(250, '\x01');
  return path + "/printer.raw";
}

// Whether text is lines of at most the limit (and the few bytes before the
// message: "menu1: ", "notice t=36000 "), none holding a control byte.
::testing::AssertionResult arePlainShortLines(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    if (line.size() > kMaxErrorLine_bytes + kMostBeforeTheMessage_bytes) {
      return ::testing::AssertionFailure() << "a line of " << line.size() << " bytes";
    }
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 32 || byte == 127) {
        return ::testing::AssertionFailure() << "control byte " << int(byte) << " in a line";
      }
    }
    start = end + 1;
  }
  return ::testing::AssertionSuccess();
}

TEST(MessageLines, EscapedThenCutAndSafeTextStaysAsItIs) {
  const std::string controls(2000, '\x1b');
  const std::string line = oneLine("bad path " + controls);
  EXPECT_LE(line.size(), kMaxErrorLine_bytes);
  EXPECT_TRUE(line.starts_with("bad path \\x1B\\x1B"));
  // Cut between escapes, never inside one, and said to be cut.
  EXPECT_TRUE(line.ends_with("\\x1B...")) << line.substr(line.size() - 10);
  // A message made safe once passes any later making-safe unchanged.
  EXPECT_EQ(oneLine(line), line);
  EXPECT_EQ(oneLine("short \\x41 line"), "short \\x41 line");
  const std::string longPlain(kMaxErrorLine_bytes, 'p');
  EXPECT_EQ(oneLine(longPlain), longPlain);
  EXPECT_EQ(oneLine(longPlain + "q"), std::string(kMaxErrorLine_bytes - 3, 'p') + "...");
}

TEST(MessageLines, APrinterPathWithControlBytesGivesOneLineEverywhere) {
  test::ProgramSandbox box;
  box.writeKeys("space 1 space");
  const auto run = box.run("factpage", {{"SLATE_SEED", "5"},
                                        {"SLATE_PRINTER", "file:" + hostilePath(box)},
                                        {"HOME", box.path("home")},
                                        {"XDG_DOCUMENTS_DIR", box.path("documents")}});
  EXPECT_EQ(run.exitStatus, 3) << run.stderrText;
  // The worksheet went to a PDF instead, and that is said on one line.
  EXPECT_THAT(run.stdoutText, ::testing::StartsWith("Not printed: cannot open printer file "));
  EXPECT_EQ(std::count(run.stdoutText.begin(), run.stdoutText.end(), '\n'), 1);
  EXPECT_TRUE(arePlainShortLines(run.stdoutText));
  EXPECT_TRUE(arePlainShortLines(run.traceText));
}

TEST(MessageLines, AnErrorLineIsCutAfterItsValueIsEscaped) {
  test::ProgramSandbox box;
  const auto run = box.run("menu1", {{"SLATE_TRACE", hostilePath(box)}});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_THAT(run.stderrText, ::testing::StartsWith("menu1: cannot open trace file "));
  EXPECT_TRUE(arePlainShortLines(run.stderrText));
}

}  // namespace
}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The art compiler: what it makes of good files and how it refuses bad ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace slate {
namespace {

namespace fs = std::filesystem;

// Drives the real assetc program through the shell and checks its exit status, the first line of
// its error output and the header it writes. Each test works in its own directory, named after the
// test, where SetUp puts a valid font, so a test adds only its pictures or overwrites the font.
// write() has to come before run(), and output() and report_ describe the latest run.
class Assetc : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("slate_assetc_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run left behind; a stale out.h would break the checks
    // that a refused file writes nothing.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    write("font.txt", validFont());
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string validFont() {
    std::string text = "# test font\n";
    for (int c = 32; c <= 126; ++c) {
      text += "char " + std::to_string(c) + "\n";
      // Lights the leftmost pixel of row c % 8: character 33 gets row 1, hence the 128 in second
      // place that the packing test looks for.
      for (int y = 0; y < 8; ++y) text += (y == c % 8) ? "w.......\n" : "........\n";
    }
    return text;
  }

  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before run()
    // starts the compiler.
    std::ofstream(dir_ / name) << text;
  }

  // Runs the compiler; returns its exit status, with its report in report_.
  int run(const std::string& picture_args) {
    const fs::path report = dir_ / "report.txt";
    const std::string command = std::string(SLATE_BIN_DIR) + "/assetc " +
                                (dir_ / "out.h").string() + " " + (dir_ / "font.txt").string() +
                                " " + picture_args + " 2> " + report.string();
    // The value std::system returns is implementation-defined, so the tests only compare it with
    // zero.
    const int status = std::system(command.c_str());
    std::ifstream in(report);
    std::getline(in, report_);
    return status;
  }

  std::string output() const {
    std::ifstream in(dir_ / "out.h");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
  std::string report_;
};

TEST_F(Assetc, PacksRowsTwoBitsAPixelLowByteFirst) {
  // "c.mw" is 01 00 10 11 = 0x4B, "wwww" 0xFF: one word 0xFF4B. A row of
  // five pixels takes two bytes: 0x55, 0x40.
  write("tiny_one.txt", "# comment\nc.mw\n\nwwww\n");
  write("odd.txt", "ccccc\n");
  ASSERT_EQ(run((dir_ / "tiny_one.txt").string() + " " + (dir_ / "odd.txt").string()), 0)
      << report_;
  const std::string text = output();
  EXPECT_NE(text.find("std::int16_t, 3> kTinyOne = {\n    8, 2, -181,"), std::string::npos) << text;
  EXPECT_NE(text.find("std::int16_t, 3> kOdd = {\n    10, 1, 16469,"), std::string::npos);
  EXPECT_NE(text.find("{{0, 128, 0, 0, 0, 0, 0, 0}},  // 33"), std::string::npos);
  // The upper half is blank where the font leaves it out.
  EXPECT_NE(text.find("{{0, 0, 0, 0, 0, 0, 0, 0}},  // 200"), std::string::npos);
}

TEST_F(Assetc, TakesAGlyphOfTheUpperHalfWhereTheFontDrawsOne) {
  std::string glyph = "w.......\n";
  for (int y = 1; y < 7; ++y) glyph += "........\n";
  glyph += ".......w\n";
  write("font.txt", validFont() + "char 137 e with diaeresis\n" + glyph);
  ASSERT_EQ(run(""), 0) << report_;
  EXPECT_NE(output().find("{{128, 0, 0, 0, 0, 0, 0, 1}},  // 137"), std::string::npos);
}

TEST_F(Assetc, RefusesABadFileWithOneLineNamingFileAndLineAndWritesNothing) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;  // in the report
  };
  const Case cases[] = {
      {"bad.txt", "# art\n....\n..x.\n", "bad.txt:3: bad pixel 'x' in column 3"},
      {"ragged.txt", "....\n....\n...\n", "ragged.txt:3: row is 3 pixels wide"},
      {"empty.txt", "# only a comment\n", "empty.txt: holds no picture rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    write(c.file, c.text);
    EXPECT_NE(run((dir_ / c.file).string()), 0);
    EXPECT_NE(report_.find(c.expected), std::string::npos) << report_;
    EXPECT_FALSE(fs::exists(dir_ / "out.h"));
    EXPECT_FALSE(fs::exists(dir_ / "out.h.tmp"));
  }
  EXPECT_NE(run((dir_ / "missing.txt").string()), 0);
  EXPECT_NE(report_.find("missing.txt: cannot be opened"), std::string::npos) << report_;
}

TEST_F(Assetc, RefusesAFontWithAMissingDoubledOrMisshapenGlyph) {
  std::string font = validFont();
  auto eightBlankRows = [] {
    std::string rows;
    for (int y = 0; y < 8; ++y) rows += "........\n";
    return rows;
  };
  struct Case {
    std::string text;
    const char* expected;
  };
  const std::string short_row = font.substr(0, font.find("char 40")) + "char 40\n...\n";
  const Case cases[] = {
      {font.substr(0, font.find("char 126")), "no glyph for character 126"},
      {font + "char 65\n" + eightBlankRows(), "already drawn"},
      {short_row, "glyph row is 3 pixels wide, needs 8"},
      {"char 31\n", "character code 31 is not in 32..126 or 128..255"},
      {font + "char 127\n" + eightBlankRows(), "character code 127 is not in 32..126 or 128..255"},
      {font + "char 256\n" + eightBlankRows(), "character code 256 is not in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    write("font.txt", c.text);
    EXPECT_NE(run(""), 0);
    EXPECT_NE(report_.find("font.txt"), std::string::npos) << report_;
    EXPECT_NE(report_.find(c.expected), std::string::npos) << report_;
  }
}

}  // namespace
}  // namespace slate

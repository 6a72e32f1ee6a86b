// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settings/setting_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "common/hosts/headless/headless_host.h"
#include "common/platform/errors.h"
#include "common/printing/printing_module.h"

namespace slate {
namespace {

// A source that holds one value of one setting.
SettingSource holding(Setting id, std::string value) {
  return [name = std::string(settingName(id)), value](const char* asked) {
    return asked == name ? value : std::string();
  };
}

std::string readWith(Setting id, const std::string& value, SettingReader::OnBad onBad,
                     std::vector<std::string>* warnings = nullptr) {
  SettingReader reader(holding(id, value), onBad);
  std::string read = reader.text(id);
  if (warnings) *warnings = reader.warnings();
  return read;
}

struct Case {
  Setting id;
  const char* good;
  const char* read;  // the good value as the reader answers it
  const char* bad;   // "" where every value is good
  // Its message where the run stops; "" where a bad value is taken as unset
  // without a word.
  const char* refusal;
  // The line of a host that warns and goes on, where one does.
  const char* warning = "";
};

const Case kCases[] = {
    {Setting::Host, "headless", "headless", "headles", "SLATE_HOST: unknown host 'headles'"},
    {Setting::State, "/tmp/run/block", "/tmp/run/block", "", ""},
    {Setting::StateTemp, "2049:131", "2049:131", "", ""},
    {Setting::Printer, "pdf:/tmp/sheets", "pdf:/tmp/sheets", "lpt1",
     "unknown printer setting SLATE_PRINTER \"lpt1\": use file:PATH, pdf:DIR, queue or queue:NAME"},
    {Setting::Paper, "Letter", "letter", "legal", "SLATE_PAPER: use a4 or letter, not \"legal\""},
    {Setting::ScoresDir, "/srv/class", "/srv/class", "", ""},
    {Setting::Keys, "keys.txt", "keys.txt", "", ""},
    {Setting::Seed, "4294967295", "4294967295", "4294967296",
     "SLATE_SEED: not a whole number from 0 to 4294967295 '4294967296'",
     "SLATE_SEED: not a whole number from 0 to 4294967295 '4294967296'; seeding from the clock"},
    {Setting::Clock, "36001.5", "36001.5", "-5",
     "SLATE_CLOCK: not a number of seconds from 0 to 1000000000 '-5'"},
    {Setting::Date, "20 Dec 2026", "20 Dec 2026", "20\tDec",
     "SLATE_DATE: more than 12 characters or not printable '20\\x09Dec'"},
    {Setting::Trace, "trace.txt", "trace.txt", "", ""},
    {Setting::TracePauses, "1", "1", "yes", "SLATE_TRACE_PAUSES: not 0 or 1 'yes'"},
    {Setting::Snapshots, "shots", "shots", "", ""},
    {Setting::SnapshotNext, "100000000", "100000000", "0",
     "SLATE_SNAPSHOT_NEXT: not a snapshot number '0'"},
    {Setting::Scale, "fill", "fill", "17",
     "SLATE_SCALE must be a whole number from 1 to 16, or fill, not \"17\"",
     "SLATE_SCALE must be a whole number from 1 to 16, or fill, not \"17\"; using the largest "
     "scale that fits"},
    {Setting::Aspect, "square", "square", "16:9", "SLATE_ASPECT must be 4:3 or 1:1, not \"16:9\"",
     "SLATE_ASPECT must be 4:3 or 1:1, not \"16:9\"; using square pixels"},
    {Setting::Volume, "0", "0", "loud",
     "SLATE_VOLUME must be a whole number from 0 to 100, not \"loud\"",
     "SLATE_VOLUME must be a whole number from 0 to 100, not \"loud\"; using 100"},
    {Setting::Speech, "on", "on", "yes", "SLATE_SPEECH must be on or off, not \"yes\"",
     "SLATE_SPEECH must be on or off, not \"yes\"; without speech"},
    {Setting::SoundDevice, "none", "none", "pulse", ""},
    {Setting::WindowX, "-12", "-12", "1.5", ""},
    {Setting::WindowY, "40", "40", "y", ""},
    {Setting::WindowW, "32768", "32768", "0", ""},
    {Setting::WindowH, "1", "1", "32769", ""},
    {Setting::WindowFullscreen, "1", "1", "yes", ""},
    {Setting::OldWindowFd, "3", "3", "2", ""},
    {Setting::WindowShownFd, "7", "7", "fd7", ""},
};

// The part that checks a setting itself (Check::byItsReader), given a value.
std::function<void(const std::string&)> itsReader(Setting id) {
  switch (id) {
    case Setting::Clock:
      return [](const std::string& value) {
        headlessOptionsFrom("quizzer", holding(Setting::Clock, value));
      };
    case Setting::Printer:
      return [](const std::string& value) { makePrinterBackend(value, PrintSetup{}); };
    default:
      // SLATE_HOST is the runner's: the executables' tests refuse a bad one.
      return nullptr;
  }
}

const Case* caseOf(Setting id) {
  for (const Case& c : kCases) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

// Each setting: a good value, a bad one and what it gets where the run
// stops, where it warns and goes on and where it is ignored; unset and
// empty read as unset.
TEST(SettingReader, EachSettingTakesGoodValuesAndRefusesBadOnes) {
  for (const SettingRow& row : kSettings) {
    const Case* found = caseOf(row.id);
    ASSERT_NE(found, nullptr) << row.name << " has no case";
    const Case& c = *found;
    SCOPED_TRACE(row.name);
    using enum SettingReader::OnBad;
    for (const auto onBad : {stop, warn, ignore}) {
      for (const auto& [value, read] : {std::pair{c.good, c.read}, std::pair{"", ""}}) {
        std::vector<std::string> warnings;
        EXPECT_EQ(readWith(c.id, value, onBad, &warnings), read);
        EXPECT_TRUE(warnings.empty());
      }
    }
    EXPECT_EQ(SettingReader([](const char*) { return std::string(); }).text(c.id), "");
    if (*c.bad == '\0') continue;

    if (row.rule.check == Check::byItsReader) {
      // Its reader refuses it, with the table's message.
      EXPECT_EQ(readWith(c.id, c.bad, stop), c.bad);
      EXPECT_EQ(settingRefusal(c.id, c.bad), c.refusal);
      if (const auto read = itsReader(c.id)) {
        try {
          read(c.bad);
          ADD_FAILURE() << "took " << c.bad;
        } catch (const PlatformError& error) {
          EXPECT_STREQ(error.what(), c.refusal);
        }
      }
      continue;
    }
    if (*c.refusal == '\0') {
      std::vector<std::string> warnings;
      EXPECT_EQ(readWith(c.id, c.bad, stop), "");
      EXPECT_EQ(readWith(c.id, c.bad, warn, &warnings), "");
      EXPECT_TRUE(warnings.empty());
      continue;
    }
    try {
      readWith(c.id, c.bad, stop);
      ADD_FAILURE() << "took " << c.bad;
    } catch (const PlatformError& error) {
      EXPECT_STREQ(error.what(), c.refusal);
    }
    std::vector<std::string> warnings;
    EXPECT_EQ(readWith(c.id, c.bad, warn, &warnings), "");
    EXPECT_THAT(warnings, testing::ElementsAre(*c.warning ? c.warning : c.refusal));
    EXPECT_EQ(readWith(c.id, c.bad, ignore, &warnings), "");
    EXPECT_TRUE(warnings.empty());
  }
}

TEST(SettingReader, NumbersComeTyped) {
  EXPECT_EQ(SettingReader(holding(Setting::Seed, "4294967295")).whole(Setting::Seed), 4294967295);
  EXPECT_EQ(SettingReader(holding(Setting::WindowX, "-12")).whole(Setting::WindowX), -12);
  SettingReader warning(holding(Setting::Volume, "101"), SettingReader::OnBad::warn);
  EXPECT_EQ(warning.whole(Setting::Volume), std::nullopt);
  EXPECT_EQ(warning.warnings().size(), 1u);
  const auto scale = [](const char* value) {
    return SettingReader(holding(Setting::Scale, value)).wholeOrWord(Setting::Scale);
  };
  EXPECT_EQ(scale("16").number, 16);
  EXPECT_EQ(scale("16").word, "");
  EXPECT_EQ(scale("fill").number, std::nullopt);
  EXPECT_EQ(scale("fill").word, "fill");
  // Reading a setting as the wrong kind is the code's slip, not the user's.
  EXPECT_THROW(SettingReader(holding(Setting::Keys, "k")).whole(Setting::Keys), std::logic_error);
}

// No sign, space or digits a whole number's range cannot hold get past, and
// no more characters than a short text holds.
TEST(SettingReader, RulesAtTheirEdges) {
  struct Edge {
    Setting id;
    const char* value;
    bool taken;
  };
  const Edge edges[] = {
      {Setting::Seed, "-1", false},
      {Setting::Seed, "+1", false},
      {Setting::Seed, "007", true},
      {Setting::Seed, "99999999999999999999", false},
      {Setting::Volume, "-0", false},
      {Setting::Volume, " 5", false},
      {Setting::Volume, "5 ", false},
      {Setting::WindowX, "-2147483648", true},
      {Setting::WindowX, "2147483648", false},
      {Setting::Date, "Wed 20 Dec 2", true},
      {Setting::Date, "Wed 20 Dec 26", false},
      {Setting::Paper, "A4", true},
      {Setting::Aspect, "4:3 ", false},
      {Setting::TracePauses, "", true},
      {Setting::Scale, "16", true},
      {Setting::Scale, "0", false},
      {Setting::Scale, "Fill", false},
      {Setting::Scale, "fill2", false},
  };
  for (const Edge& e : edges) {
    EXPECT_EQ(checkedSettingValue(settingRow(e.id).rule, e.value).has_value(), e.taken)
        << settingName(e.id) << " '" << e.value << "'";
  }
}

TEST(SettingTable, NamesAreSlatesAndEachIsOnce) {
  std::set<std::string> names;
  for (const SettingRow& row : kSettings) {
    EXPECT_TRUE(std::string_view(row.name).starts_with("SLATE_")) << row.name;
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_NE(*row.meaning, '\0') << row.name;
    EXPECT_NE(*row.unset, '\0') << row.name;
  }
}

// The table is the one place a variable's name is spelled: the code that
// reads or hands on a setting asks it for the name.
TEST(SettingTable, NoOtherSourceSpellsAVariable) {
  const std::filesystem::path root = SLATE_SOURCE_DIR;
  const std::regex spelled("\"SLATE_[A-Z_]+");
  std::vector<std::string> found;
  for (const char* folder :
       {"common", "scores", "programs", "borrower", "quizzer", "gridpage", "factpage", "menu1"}) {
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      if (entry.path().filename() == "setting_table.h") continue;
      std::ifstream in(entry.path());
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        // Comments may name the settings they are about.
        line = line.substr(0, line.find("//"));
        if (std::regex_search(line, spelled)) {
          found.push_back(entry.path().string() + ":" + std::to_string(number));
        }
      }
    }
  }
  EXPECT_THAT(found, testing::IsEmpty());
}

}  // namespace
}  // namespace slate

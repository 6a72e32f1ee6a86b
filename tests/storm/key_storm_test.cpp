// SPDX-License-Identifier: GPL-3.0-or-later
// Random keys through every program, through the real executables: whatever
// a pupil (or a cat on the keyboard) types, no program crashes or hangs, and
// what it leaves is well-formed: the printer file, the block, the score file,
// the history.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/history/history_file.h"
#include "common/registry/registry.h"
#include "common/state/state_file.h"
#include "support/program_runner.h"

namespace slate {
namespace {

namespace fs = std::filesystem;

constexpr int kKeysPerStorm = 400;
// Storms go on until this many keys have been taken (a storm ends early when
// it hits a key that quits), but never more than kMaxStorms of them.
constexpr int kKeysPerProgram = 2000;
constexpr int kMaxStorms = 200;
constexpr long kScoreRecord_bytes = 54;

// Keys as a pupil hits them: mostly digits and the answer keys, then letters,
// the other named keys, punctuation and now and then a pause.
std::string randomKeyScript(std::uint32_t seed) {
  static const std::vector<std::string> named = {
      "space", "enter", "esc", "bs", "del", "tab", "up", "down", "left", "right", "f1", "f2",
      "f3",    "f4",    "f5",  "f6", "f7",  "f8",  "f9", "f10",  ".",    ",",     "-",  "+",
      "#",     "*",     "/",   "?",  "!",   "'",   "\"", ";",    ":",    "(",     ")",  "="};
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string script;
  for (int i = 0; i < kKeysPerStorm; ++i) {
    const int kind = pick(100);
    if (kind < 35) {
      script += static_cast<char>('0' + pick(10));
    } else if (kind < 60) {
      script +=
          std::vector<std::string>{"enter", "space", "esc"}[static_cast<std::size_t>(pick(3))];
    } else if (kind < 80) {
      script += static_cast<char>((pick(2) == 0 ? 'a' : 'A') + pick(26));
    } else if (kind < 96) {
      script += named[static_cast<std::size_t>(pick(static_cast<int>(named.size())))];
    } else {
      script += std::vector<std::string>{"wait:0.3", "wait:2",
                                         "wait:40"}[static_cast<std::size_t>(pick(3))];
    }
    script += i % 16 == 15 ? '\n' : ' ';
  }
  return script;
}

// Raw printer bytes: printable text, 12 and 14, and CR LF line ends only;
// whole jobs, so the file ends at a line end or a form feed.
void expectWellFormedPrinterFile(const std::string& bytes, const std::string& context) {
  if (bytes.empty()) return;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << context << ": CR at " << i;
    } else if (c == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << context << ": LF at " << i;
    } else {
      ASSERT_TRUE((c >= 32 && c <= 126) || c == 12 || c == 14)
          << context << ": byte " << int{c} << " at " << i;
    }
  }
  EXPECT_TRUE(bytes.ends_with("\r\n") || bytes.ends_with("\f")) << context << ": a torn job";
}

// Keys the run took: a screen is traced for each key, and one more before
// each chain and each end.
int keysTaken(const std::string& trace) {
  int screens = 0;
  int leavings = 0;
  for (std::size_t at = 0; at < trace.size();) {
    const std::size_t end = trace.find('\n', at);
    const std::string_view line(trace.data() + at,
                                (end == std::string::npos ? trace.size() : end) - at);
    if (line.starts_with("screen t=")) ++screens;
    if (line.starts_with("chain t=") || line.starts_with("end t=")) ++leavings;
    at = end == std::string::npos ? trace.size() : end + 1;
  }
  return screens - leavings;
}

class KeyStorm : public testing::TestWithParam<std::string_view> {};

// One sandbox, one pupil hammering away: each run gets a fresh storm, and
// the printer file, the block and the score file carry over from run to run,
// until enough keys have been taken.
TEST_P(KeyStorm, NoCrashNoHangAndEveryFileWellFormed) {
  const std::string program(GetParam());
  test::ProgramSandbox box;
  int taken = 0;
  for (int storm = 0; storm < kMaxStorms && taken < kKeysPerProgram; ++storm) {
    const std::string context = program + " storm " + std::to_string(storm);
    box.writeKeys(randomKeyScript(static_cast<std::uint32_t>(storm * 7919 + program.size())));
    box.clearTrace();
    std::map<std::string, std::optional<std::string>> settings = {
        {"SLATE_SEED", std::to_string(storm)},
        {"SLATE_DATE", "20 Dec 2026"},
        {"SLATE_PRINTER", "file:" + box.path("printer.prn")}};
    // Every other run keeps the block where it can be checked; the others let
    // the runner make its private folder, which must be gone afterwards.
    const bool keepBlock = storm % 2 == 0;
    if (keepBlock) settings["SLATE_STATE"] = box.path("state");
    const auto run = box.run(program, settings);
    taken += keysTaken(run.traceText);

    ASSERT_TRUE(run.exitStatus == 0 || run.exitStatus == 3)
        << context << ": exit " << run.exitStatus << "\n"
        << run.stderrText;
    for (const char* fault : {"internal error", "Sanitizer", "runtime error"}) {
      EXPECT_THAT(run.stderrText, ::testing::Not(::testing::HasSubstr(fault))) << context;
    }
    if (fs::exists(box.path("printer.prn"))) {
      expectWellFormedPrinterFile(box.readFile("printer.prn"), context);
    }
    if (keepBlock && fs::exists(box.path("state"))) {
      auto state = std::make_unique<SharedState>();
      std::string problem;
      EXPECT_TRUE(readStateFile(box.path("state"), *state, problem)) << context << ": " << problem;
    }
    if (fs::exists(box.path("Scores.DAT"))) {
      EXPECT_EQ(static_cast<long>(fs::file_size(box.path("Scores.DAT"))) % kScoreRecord_bytes, 0)
          << context;
    }
    // Every line of the history reads back, whatever drills were left.
    HistoryFile(box.dir().string())
        .forEachEntry([](long, const HistoryEntry&) {},
                      [&](long line, const std::string& fault) {
                        ADD_FAILURE() << context << ": history line " << line << ": " << fault;
                      });
    // Nothing else is left behind: no private folder, no temporary file.
    for (const auto& entry : fs::directory_iterator(box.dir())) {
      const std::string name = entry.path().filename().string();
      EXPECT_THAT(name, ::testing::AnyOf("keys", "trace.txt", "printer.prn", "state", "Scores.DAT",
                                         "History.tsv"))
          << context << ": left behind";
    }
  }
  EXPECT_GE(taken, kKeysPerProgram) << program << ": the storms ended too soon to say much";
}

std::vector<std::string_view> everyProgram() {
  std::vector<std::string_view> names;
  for (const ProgramEntry& entry : kPrograms) names.push_back(entry.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, KeyStorm, testing::ValuesIn(everyProgram()));

}  // namespace
}  // namespace slate

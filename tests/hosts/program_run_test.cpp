// SPDX-License-Identifier: GPL-3.0-or-later
// The runner and the headless host around real executables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/registry/registry.h"
#include "common/state/state_file.h"
#include "support/distinct_block.h"
#include "support/program_runner.h"

namespace slate {
namespace {

using test::ProgramSandbox;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// Private state folders the runner made under TMPDIR (the sandbox).
int privateStateFolders(const ProgramSandbox& box) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(box.dir())) {
    if (entry.path().filename().string().starts_with("slate-")) ++count;
  }
  return count;
}

TEST(ProgramRun, AProgramWithoutABlockSaysSoAndRunsOnDefaults) {
  ProgramSandbox box;
  const auto run = box.run("factpage");
  // With no keys at all, the program's first wait for a key ends it.
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(run.stderrText,
            "factpage: no shared state block (SLATE_STATE is not set); starting with the "
            "launcher's defaults\n"
            "key script ended\n");
  const auto trace = test::parseTrace(run.traceText);
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace.back().kind, "end");
  EXPECT_EQ(trace.back().time, "36000");
  EXPECT_EQ(trace[trace.size() - 2].kind, "screen");
  EXPECT_EQ(privateStateFolders(box), 0) << "the private state folder was left behind";
}

TEST(ProgramRun, TheLauncherBeginsQuietlyWithoutABlock) {
  ProgramSandbox box;
  const auto run = box.run("menu1", {{"SLATE_CLOCK", "50000.5"}});
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(run.stderrText, "key script ended\n");
  EXPECT_THAT(run.traceText, EndsWith("end t=50000.5\n"));
  EXPECT_EQ(privateStateFolders(box), 0);
}

TEST(ProgramRun, AMissingOrDamagedBlockIsReportedInOneLine) {
  ProgramSandbox box;
  const std::string damaged("SLATEBLK\x01\x00", 10);  // cut off in its header
  box.writeFile("damaged", damaged);
  struct Case {
    const char* program;
    const char* file;
    std::string line;
  };
  const Case cases[] = {
      {"factpage", "absent",
       "factpage: no shared state block at " + box.path("absent") +
           "; starting with the launcher's defaults\n"},
      {"menu1", "absent", ""},
      {"gridpage", "damaged",
       "gridpage: shared state block " + box.path("damaged") +
           ": truncated; starting with the launcher's defaults\n"},
      {"menu1", "damaged",
       "menu1: shared state block " + box.path("damaged") +
           ": truncated; starting with the launcher's defaults\n"},
  };
  for (const Case& c : cases) {
    const auto run = box.run(c.program, {{"SLATE_STATE", box.path(c.file)}});
    EXPECT_EQ(run.exitStatus, 3) << c.program << " " << c.file;
    EXPECT_EQ(run.stderrText, c.line + "key script ended\n") << c.program << " " << c.file;
  }
  EXPECT_EQ(box.readFile("damaged"), damaged);  // never overwritten on reading
}

TEST(ProgramRun, BadSettingsStopTheProgramWithOneLine) {
  ProgramSandbox box;
  box.writeKeys("1 wait:2 enterr space");
  const auto badKey = box.run("factpage", {{"SLATE_STATE", box.path("state")}});
  EXPECT_EQ(badKey.exitStatus, 1);
  EXPECT_EQ(badKey.stderrText,
            "factpage: key script " + box.path("keys") + ": unknown key 'enterr'\n");
  EXPECT_EQ(badKey.traceText, "");  // refused before anything ran

  const auto badSeed = box.run("quizzer", {{"SLATE_KEYS", std::nullopt}, {"SLATE_SEED", "x1"}});
  EXPECT_EQ(badSeed.exitStatus, 1);
  EXPECT_THAT(badSeed.stderrText, HasSubstr("quizzer: SLATE_SEED"));

  const auto badHost = box.run("gridpage", {{"SLATE_HOST", "headles"}});
  EXPECT_EQ(badHost.exitStatus, 1);
  EXPECT_EQ(badHost.stderrText,
            "gridpage: SLATE_HOST: unknown host 'headles' (use headless, or leave it unset for "
            "the window)\n");
  EXPECT_EQ(privateStateFolders(box), 0);
}

// menu1 signs a pupil in and chains to factpage, which finds the block and
// the rest of the keys, and carries the clock on.
TEST(ProgramRun, AChainHandsOnTheBlockTheKeysAndTheClock) {
  ProgramSandbox box;
  box.writeKeys("A n n enter enter wait:1.5 4");
  const auto run = box.run("menu1", {{"SLATE_SNAPSHOTS", box.path("shots")}});
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(run.stderrText, "key script ended\n");  // no word about a missing block

  const auto trace = test::parseTrace(run.traceText);
  const auto chains = test::recordsOfKind(trace, "chain");
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0].argument, "factpage");
  EXPECT_EQ(chains[0].time, "36001.5");
  EXPECT_EQ(trace.back().kind, "end");
  double last_s = 0;
  for (const auto& record : trace) {
    EXPECT_GE(record.t_s, last_s) << "time went back at " << record.kind;
    last_s = record.t_s;
  }
  EXPECT_EQ(box.readFile("keys"), "");  // everything was read before the chain

  // One snapshot for each traced screen, numbered on across the chain.
  const auto screens = test::recordsOfKind(trace, "screen");
  int shots = 0;
  for (const auto& entry : std::filesystem::directory_iterator(box.path("shots"))) {
    EXPECT_EQ(entry.path().extension(), ".png");
    ++shots;
  }
  EXPECT_EQ(shots, static_cast<int>(screens.size()));
  EXPECT_TRUE(std::filesystem::exists(box.path("shots/0001.png")));
  EXPECT_EQ(privateStateFolders(box), 0);
}

// A headless start loads neither the window's libraries (SDL and all it
// opens) nor the printers' (cairo, CUPS, with TLS, Kerberos and service
// discovery): the loader lists what it loads.
TEST(ProgramRun, AHeadlessStartLoadsNoWindowOrPrintLibrary) {
  for (const ProgramEntry& entry : kPrograms) {
    ProgramSandbox box;
    const auto run = box.run(std::string(entry.name), {{"LD_DEBUG", "libs"}});
    EXPECT_EQ(run.exitStatus, 3) << entry.name;
    EXPECT_THAT(run.stderrText, HasSubstr("calling init:")) << entry.name;
    for (const char* library : {"libSDL2", "libX11", "libcups", "libcairo", "slate-"}) {
      EXPECT_THAT(run.stderrText, Not(HasSubstr(library))) << entry.name << " loads " << library;
    }
  }
}

// The keys to a program's first print job.
struct PrintingRun {
  const char* program;
  const char* keys;
};
constexpr PrintingRun kFirstJobs[] = {{"gridpage", "space 2 3 y space"},
                                      {"factpage", "space 1 space space 2"}};

// Something was printed there: a file with bytes in it, or a folder with a file.
bool holdsPrintout(const ProgramSandbox& box, const std::string& name) {
  const std::filesystem::path path = box.path(name);
  if (std::filesystem::is_directory(path)) return !std::filesystem::is_empty(path);
  return std::filesystem::exists(path) && std::filesystem::file_size(path) > 0;
}

// A raw file is printed without the printing module. A PDF folder brings it
// with cairo and CUPS at the first job, and so does a raw file that cannot
// be written, whose job is kept as a PDF instead; the window's libraries
// never come.
TEST(ProgramRun, OnlyAJobThatNeedsAPdfLoadsThePrintLibraries) {
  struct Case {
    const char* setting;  // after "file:" or "pdf:", in the sandbox
    const char* printedInto;
    bool loadsThem;
  } cases[] = {
      {"file:sheet.prn", "sheet.prn", false},
      {"pdf:sheets", "sheets", true},
      {"file:no-folder/sheet.prn", "documents/slate", true},
  };
  for (const PrintingRun& printing : kFirstJobs) {
    for (const Case& c : cases) {
      ProgramSandbox box;
      box.writeKeys(printing.keys);
      const std::string setting(c.setting);
      const std::size_t colon = setting.find(':') + 1;
      const auto run =
          box.run(printing.program,
                  {{"LD_DEBUG", "libs"},
                   {"XDG_DOCUMENTS_DIR", box.path("documents")},
                   {"SLATE_PRINTER", setting.substr(0, colon) + box.path(setting.substr(colon))}});
      const std::string what = std::string(printing.program) + " " + c.setting;
      EXPECT_EQ(run.exitStatus, 3) << what;
      EXPECT_TRUE(holdsPrintout(box, c.printedInto)) << what;
      for (const char* library : {"slate-printing.so", "libcups", "libcairo"}) {
        EXPECT_EQ(run.stderrText.find(library) != std::string::npos, c.loadsThem)
            << what << ": " << library;
      }
      EXPECT_THAT(run.stderrText, Not(HasSubstr("libSDL2"))) << what;
    }
  }
}

// An executable copied away from its modules still starts headless and
// prints to a raw file; the window, and a job that needs a PDF, each fail
// with one line naming the module.
TEST(ProgramRun, AMissingModuleIsNamedWhereItIsNeeded) {
  ProgramSandbox box;
  std::filesystem::create_directory(box.path("alone"));
  // 0755 whatever the umask: a folder its group may write to is refused.
  std::filesystem::permissions(box.path("alone"), static_cast<std::filesystem::perms>(0755));
  std::filesystem::copy_file(std::string(SLATE_BIN_DIR) + "/factpage", box.path("alone/factpage"));
  // The sandbox runs programs from SLATE_BIN_DIR.
  const std::string alone =
      std::filesystem::relative(box.path("alone/factpage"), SLATE_BIN_DIR).string();

  const auto window = box.run(alone, {{"SLATE_HOST", std::nullopt}});
  EXPECT_EQ(window.exitStatus, 1);
  EXPECT_THAT(window.stderrText, HasSubstr("factpage: cannot open the window: "));
  EXPECT_THAT(window.stderrText, HasSubstr("alone/slate-desktop.so"));
  EXPECT_EQ(privateStateFolders(box), 0);

  box.writeKeys(kFirstJobs[1].keys);
  const auto raw = box.run(alone, {{"SLATE_PRINTER", "file:" + box.path("sheet.prn")}});
  EXPECT_EQ(raw.exitStatus, 3) << raw.stderrText;
  EXPECT_FALSE(box.readFile("sheet.prn").empty());

  const std::string unwritable = box.path("no-folder/sheet.prn");
  struct Case {
    std::string setting;
    std::string said;  // before "cannot print: "
  } cases[] = {
      {"pdf:" + box.path("sheets"), "factpage: "},
      {"file:" + unwritable,
       "factpage: cannot open printer file " + unwritable + ": No such file or directory; "},
  };
  for (const Case& c : cases) {
    box.writeKeys(kFirstJobs[1].keys);
    box.clearTrace();
    const auto printing = box.run(
        alone, {{"XDG_DOCUMENTS_DIR", box.path("documents")}, {"SLATE_PRINTER", c.setting}});
    EXPECT_EQ(printing.exitStatus, 1) << c.setting;
    EXPECT_THAT(printing.stderrText, HasSubstr(c.said + "cannot print: ")) << c.setting;
    EXPECT_THAT(printing.stderrText, HasSubstr("alone/slate-printing.so")) << c.setting;
    // The headless host's notice stands for the window's report.
    EXPECT_THAT(printing.traceText, HasSubstr("cannot print: ")) << c.setting;
  }
}

// Every item crosses two real chains through the block's file: menu1 hands
// factpage the block and factpage hands it back. Only the items the launcher
// fills and those factpage makes for itself may change on the way.
TEST(ProgramRun, EveryItemCrossesAChainUnlessAProgramWritesIt) {
  ProgramSandbox box;
  const auto original = test::distinctBlock();
  box.writeFile("state", encodeState(*original));
  box.writeKeys("4 space 3");
  const auto run = box.run("menu1", {{"SLATE_STATE", box.path("state")}});
  EXPECT_EQ(run.exitStatus, 3) << run.stderrText;
  ASSERT_EQ(test::recordsOfKind(test::parseTrace(run.traceText), "chain").size(), 2u);

  auto after = std::make_unique<SharedState>();
  std::string problem;
  ASSERT_TRUE(readStateFile(box.path("state"), *after, problem)) << problem;
  const std::vector<std::string> changed = test::differingItems(*original, *after);
  const std::set<std::string> launcherItems = {
      "menuColours",    "continuePicture", "headingPicture",     "pupilRecordNumber",
      "donePicture",    "sidePicture",     "digitPictures",      "optionNames",
      "optionLabels",   "praiseWords",     "endChoiceNames",     "objectPictures1to4",
      "objectPicture5", "titlePicture",    "objectPictures6and7"};
  const std::set<std::string> factpageItems = {"bannerPicture", "factOrder", "factUsed",
                                               "factTable"};
  std::set<std::string> expected = launcherItems;
  expected.insert(factpageItems.begin(), factpageItems.end());
  EXPECT_EQ(std::set<std::string>(changed.begin(), changed.end()), expected);
  EXPECT_EQ(after->pupilName, original->pupilName);
  EXPECT_EQ(after->pupilTag, original->pupilTag);
}

// After borrower has written its own option names into the block, the
// launcher's start puts quizzer's back: quizzer's option list shows them.
TEST(ProgramRun, QuizzerListsItsOwnOptionsAfterBorrower) {
  ProgramSandbox box;
  auto state = std::make_unique<SharedState>();
  fillMenuDefaults(*state);
  state->pupilName[1] = "Pat";
  const std::string borrowers[] = {"Demonstration", "Examples with help", "Step-by-Step Problems",
                                   "Answers only"};
  for (std::size_t k = 1; k <= 4; ++k) state->optionNames[k] = borrowers[k - 1];
  box.writeFile("state", encodeState(*state));
  box.writeKeys("2");
  // quizzer ends at its first wait for a key, its list of options.
  const auto run = box.run("menu1", {{"SLATE_STATE", box.path("state")}});
  EXPECT_EQ(run.exitStatus, 3) << run.stderrText;

  const auto screens = test::recordsOfKind(test::parseTrace(run.traceText), "screen");
  ASSERT_FALSE(screens.empty());
  const std::string list = screens.back().screenText();
  for (const char* option :
       {"1. Demonstration", "2. Counting back", "3. Picture problems", "4. Digits only"}) {
    EXPECT_THAT(list, HasSubstr(option));
  }
  EXPECT_THAT(list, Not(HasSubstr("Examples with help")));
  EXPECT_THAT(list, Not(HasSubstr("Answers only")));
}

// Most whole-program tests run in process: they must see what the
// executables show, chain for chain, byte for byte.
TEST(ProgramRun, InProcessRunsShowWhatTheExecutablesShow) {
  const std::string keys = "P a t enter enter 4 space 1 space space 3 wait:2.5 6";
  struct Result {
    test::ProgramRun run;
    std::string printed;
    std::vector<std::string> snapshots;
  };
  const auto runOnce = [&keys](bool inProcess) {
    ProgramSandbox box;
    box.writeKeys(keys);
    const ProgramSandbox::Variables variables = {
        {"SLATE_SEED", "5"},
        {"SLATE_DATE", "20 Dec 2026"},
        {"SLATE_CLOCK", "86399"},
        {"SLATE_PRINTER", "file:" + box.path("printer.prn")},
        {"SLATE_SNAPSHOTS", box.path("shots")}};
    Result result;
    result.run = inProcess ? box.runInProcess("menu1", variables) : box.run("menu1", variables);
    result.printed = box.readFile("printer.prn");
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(box.path("shots"))) {
      shots.push_back(entry.path());
    }
    std::sort(shots.begin(), shots.end());
    for (const auto& shot : shots) result.snapshots.push_back(test::readTextFile(shot));
    return result;
  };
  const Result exec = runOnce(false);
  const Result inProcess = runOnce(true);
  ASSERT_EQ(exec.run.exitStatus, 0) << exec.run.stderrText;
  EXPECT_EQ(inProcess.run.exitStatus, exec.run.exitStatus);
  EXPECT_EQ(test::recordsOfKind(test::parseTrace(exec.run.traceText), "chain").size(), 2u);
  EXPECT_EQ(inProcess.run.traceText, exec.run.traceText);
  EXPECT_FALSE(exec.printed.empty());
  EXPECT_EQ(inProcess.printed, exec.printed);
  EXPECT_FALSE(exec.snapshots.empty());
  EXPECT_EQ(inProcess.snapshots, exec.snapshots);
}

}  // namespace
}  // namespace slate

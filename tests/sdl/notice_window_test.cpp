// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tells the teacher outside the program's own screen: where
// a printout went, in a strip below the screen that goes at the next key, and
// a failure that ends the program, which stays until a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "window_fixture.h"
#include "x_session.h"

namespace slate::test {
namespace {

constexpr int kScale = 3;
constexpr int kWidth_px = 320 * kScale;
constexpr int kScreen_px = 200 * kScale;
constexpr int kStrip_px = 20 * kScale;
constexpr std::size_t kWindowBytes = std::size_t{kWidth_px} * (kScreen_px + kStrip_px) * 3;

// The keys that print the addition sheets and come back to the start screen.
const std::vector<std::string> kPrintAddition = {"space", "1", "space"};

struct Pixel {
  unsigned char r, g, b;
  bool operator==(const Pixel&) const = default;
};

Pixel at(const std::string& rgb, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * kWidth_px + x) * 3;
  return {static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
          static_cast<unsigned char>(rgb[i + 2])};
}

// The strip's colours: what is not the background is text.
struct Strip {
  Pixel background{};
  int inked = 0;
};

Strip stripOf(const std::string& window) {
  Strip strip;
  strip.background = at(window, kWidth_px - 1, kScreen_px + kStrip_px - 1);
  for (int y = kScreen_px; y < kScreen_px + kStrip_px; ++y) {
    for (int x = 0; x < kWidth_px; ++x) strip.inked += !(at(window, x, y) == strip.background);
  }
  return strip;
}

class NoticeWindowTest : public WindowFixture {
 protected:
  // The screen the headless host showed last for these keys, scaled up to
  // the window's size, as 8-bit RGB.
  std::string headlessScreen(const std::vector<std::string>& keys, const std::string& printer) {
    ProgramSandbox box;
    std::string script;
    for (const std::string& key : keys) script += key + " ";
    box.writeKeys(script);
    const ProgramRun run =
        box.run("factpage", {{"SLATE_SNAPSHOTS", box.path("shots")}, {"SLATE_PRINTER", printer}});
    EXPECT_EQ(run.exitStatus, 3) << run.stderrText;
    return newestSnapshotRgb(box.path("shots"), kScale);
  }

  std::string start(const std::string& printer, const Environment& extra = {}) {
    Environment env = x_->environment();
    for (const auto& [name, value] : extra) env[name] = value;
    env["TMPDIR"] = box_.dir().string();
    env["SLATE_SCALE"] = std::to_string(kScale);
    env["SLATE_VOLUME"] = "0";
    env["SLATE_PRINTER"] = printer;
    box_.writeFile("leaks.supp", "leak:libdbus-1.so\nleak:libfontconfig.so\n");
    env["LSAN_OPTIONS"] = "print_suppressions=0:suppressions=" + box_.path("leaks.supp");
    program_ = startProcess({std::string(SLATE_BIN_DIR) + "/factpage"}, env, box_.dir().string(),
                            -1, box_.path("stderr.txt"));
    const std::string window = x_->findWindow("factpage");
    if (!window.empty()) x_->run({"xdotool", "windowfocus", "--sync", window});
    return window;
  }
  void press(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) x_->run({"xdotool", "key", "--delay", "30", key});
  }
  // Reads the window until its strip is inked (or blank) and, when a screen
  // is expected, the screen above it shows that; a slow (sanitizer) build on
  // a busy machine may take seconds to get there.
  std::string awaitStrip(const std::string& window, bool inked,
                         const std::string& expectedScreen = {}) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string pixels;
    do {
      pixels = x_->windowPixels(window);
      if (pixels.size() == kWindowBytes && (stripOf(pixels).inked > 0) == inked &&
          pixels.compare(0, expectedScreen.size(), expectedScreen) == 0) {
        break;
      }
    } while (std::chrono::steady_clock::now() < until);
    return pixels;
  }
};

TEST_F(NoticeWindowTest, WherePrintingWentStandsBelowTheUnchangedScreenUntilTheNextKey) {
  const std::string printer = "pdf:" + box_.path("sheets");
  const std::string expected = headlessScreen(kPrintAddition, printer);
  ASSERT_EQ(expected.size(), std::size_t{kWidth_px} * kScreen_px * 3);

  const std::string window = start(printer);
  ASSERT_NE(window, "") << box_.readFile("stderr.txt");
  EXPECT_EQ(stripOf(awaitStrip(window, false)).inked, 0) << "a notice before anything happened";
  press(kPrintAddition);
  const std::string shown = awaitStrip(window, true, expected);
  ASSERT_EQ(shown.size(), kWindowBytes);
  EXPECT_EQ(shown.compare(0, expected.size(), expected), 0)
      << "the program's screen is not what the headless host shows";
  const Strip strip = stripOf(shown);
  EXPECT_GT(strip.inked, 500) << "no text in the strip";
  EXPECT_FALSE(strip.background == (Pixel{0, 0, 0})) << "the notice does not stand out";

  // A key the start screen does not take sees the notice off and changes
  // nothing else.
  press({"x"});
  const std::string after = awaitStrip(window, false, expected);
  EXPECT_EQ(stripOf(after).inked, 0);
  EXPECT_EQ(stripOf(after).background, (Pixel{0, 0, 0}));
  EXPECT_EQ(after.compare(0, expected.size(), expected), 0);
}

TEST_F(NoticeWindowTest, AFailureThatEndsTheProgramStaysInTheWindowUntilAKey) {
  // Neither the folder asked for nor the documents folder can be made.
  box_.writeFile("plain-file", "");
  const std::string window = start("pdf:" + box_.path("plain-file") + "/sheets",
                                   {{"XDG_DOCUMENTS_DIR", box_.path("plain-file")}});
  ASSERT_NE(window, "") << box_.readFile("stderr.txt");
  press(kPrintAddition);
  const std::string shown = awaitStrip(window, true);
  ASSERT_EQ(shown.size(), kWindowBytes);
  EXPECT_GT(stripOf(shown).inked, 500);
  // Still there, waiting for the teacher to have read it.
  EXPECT_EQ(waitForExit(program_, 0), std::nullopt);

  press({"space"});
  EXPECT_EQ(waitForExit(program_, 10), 1);
  program_ = -1;
  EXPECT_NE(box_.readFile("stderr.txt")
                .find("factpage: cannot make printer folder " + box_.path("plain-file/sheets")),
            std::string::npos)
      << box_.readFile("stderr.txt");
}

}  // namespace
}  // namespace slate::test

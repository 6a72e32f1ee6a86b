// SPDX-License-Identifier: GPL-3.0-or-later
// The programs in real windows on a private X server: what a pupil sees is
// what the headless host's snapshots show, chaining keeps one window in view,
// and without a display the program says so and stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "window_fixture.h"
#include "x_session.h"

// After the test headers: the X headers define names (None, Bool) they use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace slate::test {
namespace {

constexpr int kScale = 3;
constexpr int kWidth_px = 320;
constexpr int kHeight_px = 200;
// The notice strip below the screen, at scale 1.
constexpr int kStrip_px = 20;

// The last snapshot the headless host wrote for these keys, as 8-bit RGB.
std::string headlessPicture(const std::string& keys) {
  ProgramSandbox box;
  box.writeKeys(keys);
  const ProgramRun run = box.run("menu1", {{"SLATE_SNAPSHOTS", box.path("shots")}});
  EXPECT_EQ(run.exitStatus, 3) << run.stderrText;  // the key script ran out at a wait
  return newestSnapshotRgb(box.path("shots"), 1);
}

// Pixels of the window that differ from the picture scaled up.
std::size_t differences(const std::string& window, const std::string& picture) {
  std::size_t wrong = 0;
  for (int y = 0; y < kHeight_px * kScale; ++y) {
    for (int x = 0; x < kWidth_px * kScale; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * kWidth_px * kScale + x) * 3;
      const std::size_t from = ((y / kScale) * kWidth_px + x / kScale) * 3;
      if (window.compare(at, 3, picture, from, 3) != 0) ++wrong;
    }
  }
  return wrong;
}

class WindowTest : public WindowFixture {
 protected:
  // Starts the program in a window on the private display.
  void start(const std::string& program, const std::string& scale = std::to_string(kScale)) {
    Environment env = x_->environment();
    env["TMPDIR"] = box_.dir().string();
    env["SLATE_SCALE"] = scale;
    env["SLATE_VOLUME"] = "0";
    // libdbus, which SDL's X11 video uses, keeps a buffer until the process
    // ends; the sanitizer build's leak checker would report it as ours.
    box_.writeFile("leaks.supp", "leak:libdbus-1.so\n");
    env["LSAN_OPTIONS"] = "print_suppressions=0:suppressions=" + box_.path("leaks.supp");
    program_ = startProcess({std::string(SLATE_BIN_DIR) + "/" + program}, env, box_.dir().string(),
                            -1, box_.path("stderr.txt"));
  }
  void type(const std::string& window, const std::string& text) {
    x_->run({"xdotool", "windowfocus", "--sync", window});
    x_->run({"xdotool", "type", "--delay", "30", text});
    x_->run({"xdotool", "key", "Return"});
  }
  // Reads the window until it shows the picture, for a few seconds at most.
  std::size_t settleOn(const std::string& window, const std::string& picture) {
    std::size_t wrong = picture.size();
    for (int attempt = 0; attempt < 50 && wrong != 0; ++attempt) {
      const std::string pixels = x_->windowPixels(window);
      if (pixels.size() !=
          static_cast<std::size_t>(kWidth_px * (kHeight_px + kStrip_px)) * kScale * kScale * 3) {
        ADD_FAILURE() << "the window is not " << kScale
                      << " times the screen and its strip: " << pixels.size() << " bytes";
        return wrong;
      }
      wrong = differences(pixels, picture);
    }
    return wrong;
  }
};

TEST_F(WindowTest, TheWindowShowsWhatTheHeadlessSnapshotShows) {
  const std::string picture = headlessPicture("A N N enter");
  ASSERT_EQ(picture.size(), static_cast<std::size_t>(kWidth_px * kHeight_px * 3));

  start("menu1");
  const std::string window = x_->findWindow("menu1");
  ASSERT_NE(window, "") << box_.readFile("stderr.txt");
  type(window, "ANN");
  EXPECT_EQ(settleOn(window, picture), 0u) << "pixels differ from the headless snapshot";

  // Closing ends the program cleanly (the signal arrives as a quit request).
  EXPECT_EQ(stopProcess(program_), 0);
  program_ = -1;
  EXPECT_EQ(box_.readFile("stderr.txt"), "");
}

TEST_F(WindowTest, AChainKeepsTheWindowInPlace) {
  start("menu1");
  const std::string window = x_->findWindow("menu1");
  ASSERT_NE(window, "") << box_.readFile("stderr.txt");
  x_->run({"xdotool", "windowmove", "--sync", window, "40", "30"});
  const std::string before = x_->run({"xdotool", "getwindowgeometry", window}).output;
  type(window, "ANN");
  type(window, "4B");  // class, then the facts worksheets
  x_->run({"xdotool", "key", "4"});

  const std::string next = x_->findWindow("factpage");
  ASSERT_NE(next, "") << box_.readFile("stderr.txt");
  const std::string after = x_->run({"xdotool", "getwindowgeometry", next}).output;
  EXPECT_EQ(after.substr(after.find('\n')), before.substr(before.find('\n')));
  // The old window goes once the new one shows its first frame.
  std::string old = "gone?";
  for (int attempt = 0; attempt < 50 && !old.empty(); ++attempt) {
    old = x_->findWindow("menu1", false);
  }
  EXPECT_EQ(old, "");
}

TEST_F(WindowTest, FillingOpensAsWideAsTheScreenAndDrawsOnlyTheScreensColours) {
  // The 1024 x 768 display less room for a title bar: the width is what
  // limits, 3.2 steps of 320 x 220.
  constexpr int kWide_px = 1024, kTall_px = 704, kScreenTall_px = 640;
  const std::string picture = headlessPicture("A N N enter");
  start("menu1", "fill");
  const std::string window = x_->findWindow("menu1");
  ASSERT_NE(window, "") << box_.readFile("stderr.txt");
  type(window, "ANN");
  const std::string geometry = x_->run({"xdotool", "getwindowgeometry", window}).output;
  EXPECT_NE(geometry.find("Geometry: 1024x704"), std::string::npos) << geometry;

  // Each window pixel is the screen pixel nearest-neighbour scaling maps it
  // from, give or take one at a block's edge: no blended colours.
  std::set<std::string> colours;
  for (std::size_t at = 0; at + 3 <= picture.size(); at += 3) colours.insert(picture.substr(at, 3));
  std::size_t blended = 0, away = 0;
  for (int attempt = 0; attempt < 50; ++attempt) {
    const std::string pixels = x_->windowPixels(window);
    if (pixels.size() != static_cast<std::size_t>(kWide_px) * kTall_px * 3) continue;
    blended = away = 0;
    for (int y = 0; y < kScreenTall_px; ++y) {
      for (int x = 0; x < kWide_px; ++x) {
        const std::string seen = pixels.substr((static_cast<std::size_t>(y) * kWide_px + x) * 3, 3);
        if (!colours.count(seen)) ++blended;
        bool near = false;
        for (const int dy : {-1, 0, 1}) {
          for (const int dx : {-1, 0, 1}) {
            const int sy = std::clamp(y * kHeight_px / kScreenTall_px + dy, 0, kHeight_px - 1);
            const int sx = std::clamp(x * kWidth_px / kWide_px + dx, 0, kWidth_px - 1);
            near = near || picture.compare((static_cast<std::size_t>(sy) * kWidth_px + sx) * 3, 3,
                                           seen) == 0;
          }
        }
        if (!near) ++away;
      }
    }
    if (blended == 0 && away == 0) break;
  }
  EXPECT_EQ(blended, 0u) << "colours the screen does not have";
  EXPECT_EQ(away, 0u) << "pixels not from the screen pixel they fall on";
}

// The rows of a picture w pixels wide from (x, y), w_cut x h_cut of them.
std::string cut(const std::string& picture, int w, int x, int y, int w_cut, int h_cut) {
  std::string part;
  for (int row = y; row < y + h_cut; ++row) {
    part += picture.substr((static_cast<std::size_t>(row) * w + x) * 3,
                           static_cast<std::size_t>(w_cut) * 3);
  }
  return part;
}

TEST_F(WindowTest, FullScreenWithoutAWindowManagerCoversTheDisplayAndComesBack) {
  // There is no window manager here to act on a full-screen request: the
  // window covers the 1024 x 768 display itself, the picture centred in it
  // at the largest whole scale (3: 960 x 600 and the 60-pixel strip).
  const std::string picture = headlessPicture("A N N enter 4 B");
  start("menu1");
  const std::string window = x_->findWindow("menu1");
  ASSERT_NE(window, "") << box_.readFile("stderr.txt");
  type(window, "ANN");
  // Moved from where it opened: F11 twice must bring it back here.
  x_->run({"xdotool", "windowmove", "--sync", window, "40", "30"});
  const std::string size = x_->run({"xdotool", "getwindowgeometry", window}).output;
  const std::string windowed = x_->windowPixels(window);

  // The keys after F11 are handled after it: once they show, so has it.
  x_->run({"xdotool", "key", "F11"});
  x_->run({"xdotool", "type", "--delay", "30", "4B"});
  const int w = kWidth_px * kScale, h = kHeight_px * kScale, strip = kStrip_px * kScale;
  const int x = (1024 - w) / 2, y = (768 - h - strip) / 2;
  std::string full;
  std::size_t wrong = picture.size();
  for (int attempt = 0; attempt < 50 && wrong != 0; ++attempt) {
    full = x_->windowPixels(window);
    if (full.size() != 1024u * 768 * 3) continue;
    wrong = differences(cut(full, 1024, x, y, w, h), picture);
  }
  ASSERT_EQ(full.size(), 1024u * 768 * 3) << "the window does not cover the display";
  EXPECT_EQ(wrong, 0u) << "the picture is not centred in the display";
  EXPECT_EQ(cut(full, 1024, x, y + h, w, strip), cut(windowed, w, 0, h, w, strip))
      << "the strip is not whole below the screen";

  // F11 again: the window is back where it was, the picture in it.
  x_->run({"xdotool", "key", "F11"});
  x_->run({"xdotool", "key", "BackSpace"});
  x_->run({"xdotool", "type", "--delay", "30", "B"});
  EXPECT_EQ(settleOn(window, picture), 0u);
  EXPECT_EQ(x_->run({"xdotool", "getwindowgeometry", window}).output, size);
}

TEST_F(WindowTest, AChainFromFullScreenWithoutAWindowManagerCoversTheDisplayToo) {
  start("menu1");
  const std::string window = x_->findWindow("menu1");
  ASSERT_NE(window, "") << box_.readFile("stderr.txt");
  const std::string windowed = x_->run({"xdotool", "getwindowgeometry", window}).output;
  x_->run({"xdotool", "windowfocus", "--sync", window});
  x_->run({"xdotool", "key", "F11"});
  type(window, "ANN");
  type(window, "4B");
  x_->run({"xdotool", "key", "4"});
  const std::string next = x_->findWindow("factpage");
  ASSERT_NE(next, "") << box_.readFile("stderr.txt");
  const std::string geometry = x_->run({"xdotool", "getwindowgeometry", next}).output;
  EXPECT_NE(geometry.find("Position: 0,0"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("Geometry: 1024x768"), std::string::npos) << geometry;

  // F11 in the next program goes back to where the window was before.
  x_->run({"xdotool", "windowfocus", "--sync", next});
  x_->run({"xdotool", "key", "F11"});
  const std::string place = windowed.substr(windowed.find('\n'));
  std::string back;
  for (int attempt = 0; attempt < 50 && back != place; ++attempt) {
    back = x_->run({"xdotool", "getwindowgeometry", next}).output;
    back = back.substr(back.find('\n'));
  }
  EXPECT_EQ(back, place);
}

// What a window manager leaves on the root window to say it runs: the
// window it names there, which must name itself in turn (0: a name left
// behind by a manager that has ended, naming nothing).
class ManagerMark {
 public:
  ManagerMark(const std::string& display, bool alive) : connection_(XOpenDisplay(display.c_str())) {
    if (!connection_) throw std::runtime_error("cannot connect to the X server on " + display);
    const Window root = DefaultRootWindow(connection_);
    const Atom check = XInternAtom(connection_, "_NET_SUPPORTING_WM_CHECK", False);
    Window named = 0x1fffff;  // no window has this number
    if (alive) {
      named = XCreateSimpleWindow(connection_, root, 0, 0, 1, 1, 0, 0, 0);
      XChangeProperty(connection_, named, check, XA_WINDOW, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&named), 1);
    }
    XChangeProperty(connection_, root, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&named), 1);
    XSync(connection_, False);
  }
  ~ManagerMark() { XCloseDisplay(connection_); }
  ManagerMark(const ManagerMark&) = delete;
  ManagerMark& operator=(const ManagerMark&) = delete;

 private:
  Display* connection_;
};

TEST_F(WindowTest, FullScreenIsLeftToAWindowManagerThatSaysItRunsAndToNoOther) {
  for (const bool alive : {true, false}) {
    SCOPED_TRACE(alive ? "a manager's mark" : "a mark left behind");
    const ManagerMark mark(x_->display(), alive);
    start("menu1");
    const std::string window = x_->findWindow("menu1");
    ASSERT_NE(window, "") << box_.readFile("stderr.txt");
    type(window, "ANN");
    const std::string size = x_->run({"xdotool", "getwindowgeometry", window}).output;
    x_->run({"xdotool", "key", "F11"});
    type(window, "4B");
    const std::string full = x_->run({"xdotool", "getwindowgeometry", window}).output;
    // Nothing here acts on the request a manager would get: the window keeps
    // its size; with no manager the window covers the display itself.
    if (alive) {
      EXPECT_EQ(full, size);
    } else {
      EXPECT_NE(full.find("Geometry: 1024x768"), std::string::npos) << full;
    }
    stopProcess(program_);
    program_ = -1;
  }
}

TEST(NoDisplay, TheProgramSaysSoInOneLineAndStops) {
  ProgramSandbox box;
  const ProgramRun run = box.run("menu1", {{"SLATE_HOST", std::nullopt},
                                           {"DISPLAY", std::nullopt},
                                           {"WAYLAND_DISPLAY", std::nullopt},
                                           {"SDL_VIDEODRIVER", std::nullopt}});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
  EXPECT_TRUE(run.stderrText.starts_with("menu1: ")) << run.stderrText;
  EXPECT_NE(run.stderrText.find("SLATE_HOST=headless"), std::string::npos) << run.stderrText;
}

}  // namespace
}  // namespace slate::test

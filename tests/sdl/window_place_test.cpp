// SPDX-License-Identifier: GPL-3.0-or-later
// The window stays where the pupil put it across ten hops (menu1 and
// factpage in turn), on a bare X server and under a window manager that
// gives the window a frame with a title bar: the drawing area's corner is
// the same in every program, and so is the window's class, which a taskbar
// groups windows by.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/hosts/sdl/video_environment.h"
#include "support/program_runner.h"
#include "window_fixture.h"
#include "x_session.h"

// After the test headers: the X headers define names (None, Bool) they use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace slate::test {
namespace {

constexpr int kHops = 10;

// A connection of the test's own to the private display.
class XConnection {
 public:
  explicit XConnection(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
  ~XConnection() {
    if (display_) XCloseDisplay(display_);
  }
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  bool open() const { return display_ != nullptr; }

  // Whether a window manager has said so on the root (as openbox does once
  // it manages the screen).
  bool managed() const {
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False,
                                       XA_WINDOW, &type, &format, &count, &after, &data);
    const bool found = got == Success && data != nullptr && count == 1;
    if (data) XFree(data);
    return found;
  }

  // The drawing area's top-left corner on the screen, or nothing while the
  // window is not there.
  std::optional<std::pair<int, int>> corner(const std::string& window) const {
    const Window id = std::stoul(window);
    XSync(display_, False);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, id, &attributes)) return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display_, id, attributes.root, 0, 0, &x, &y, &child)) {
      return std::nullopt;
    }
    return std::pair{x, y};
  }

  // The window's class as "instance/class", or "" when it has none.
  std::string windowClass(const std::string& window) const {
    XClassHint hint{};
    if (!XGetClassHint(display_, std::stoul(window), &hint)) return "";
    std::string both = std::string(hint.res_name ? hint.res_name : "") + "/" +
                       (hint.res_class ? hint.res_class : "");
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return both;
  }

 private:
  Display* display_;
};

struct Desktop {
  const char* name;
  bool windowManager;
};

class WindowPlaceTest : public WindowFixture, public ::testing::WithParamInterface<Desktop> {
 protected:
  void TearDown() override {
    xlib_.reset();
    stopProcess(program_);
    program_ = -1;
    stopProcess(manager_);
    WindowFixture::TearDown();
  }
  // Starts openbox on the private display and waits until it manages it.
  void startWindowManager() {
    ASSERT_TRUE(onPath("openbox")) << "needs openbox (scripts/install-deps test)";
    manager_ = startProcess({"openbox", "--sm-disable"}, x_->environment(), box_.dir().string(), -1,
                            box_.path("openbox.txt"));
    ASSERT_GT(manager_, 0);
    XConnection x(x_->display());
    ASSERT_TRUE(x.open());
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!x.managed() && std::chrono::steady_clock::now() < limit) {
      waitForExit(manager_, 0.05);
    }
    ASSERT_TRUE(x.managed()) << box_.readFile("openbox.txt");
  }
  // Starts menu1 at scale 1 (under the window manager, where the test has
  // one) and moves its window where a pupil might put it: its window, with
  // the drawing area's corner there in put_.
  std::string startMoved() {
    if (GetParam().windowManager) startWindowManager();
    if (HasFatalFailure()) return "";
    xlib_ = std::make_unique<XConnection>(x_->display());
    EXPECT_TRUE(xlib_->open());
    if (!xlib_->open()) return "";
    Environment env = x_->environment();
    env["TMPDIR"] = box_.dir().string();
    env["SLATE_SCALE"] = "1";
    env["SLATE_VOLUME"] = "0";
    env["SLATE_SEED"] = "1";
    box_.writeFile("leaks.supp", "leak:libdbus-1.so\n");
    env["LSAN_OPTIONS"] = "print_suppressions=0:suppressions=" + box_.path("leaks.supp");
    program_ = startProcess({std::string(SLATE_BIN_DIR) + "/menu1"}, env, box_.dir().string(), -1,
                            box_.path("stderr.txt"));
    const std::string window = x_->findWindow("menu1");
    EXPECT_NE(window, "") << box_.readFile("stderr.txt");
    if (window.empty()) return "";
    // A window manager moves the frame there.
    x_->run({"xdotool", "windowmove", "--sync", window, "200", "150"});
    const auto moved = xlib_->corner(window);
    EXPECT_TRUE(moved.has_value());
    if (!moved) return "";
    put_ = *moved;
    return window;
  }
  void keys(const std::string& window, const std::vector<std::string>& names) {
    x_->run({"xdotool", "windowfocus", "--sync", window});
    for (const std::string& name : names) x_->run({"xdotool", "key", name});
  }
  void type(const std::string& window, const std::string& text) {
    x_->run({"xdotool", "windowfocus", "--sync", window});
    x_->run({"xdotool", "type", "--delay", "30", text});
    x_->run({"xdotool", "key", "Return"});
  }
  // The corner of the window once it has stopped moving (a window manager
  // places a new frame a moment after it is mapped): it is read until it
  // reads the expected corner, for a few seconds at most.
  std::pair<int, int> settledCorner(const XConnection& x, const std::string& window,
                                    std::pair<int, int> expected) {
    std::pair<int, int> seen{-1, -1};
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    do {
      if (const auto corner = x.corner(window)) seen = *corner;
    } while (seen != expected && std::chrono::steady_clock::now() < limit);
    return seen;
  }

  pid_t manager_ = -1;
  std::unique_ptr<XConnection> xlib_;
  std::pair<int, int> put_{-1, -1};
};

TEST_P(WindowPlaceTest, TheDrawingAreaStaysWhereItWasPutAcrossTenHops) {
  std::string window = startMoved();
  ASSERT_NE(window, "");
  const XConnection& x = *xlib_;
  const std::pair<int, int> put = put_;
  const std::string windowClass = std::string(sdl::kWindowClass) + "/" + sdl::kWindowClass;
  EXPECT_EQ(x.windowClass(window), windowClass);
  type(window, "ANN");
  type(window, "4B");

  for (int hop = 1; hop <= kHops; ++hop) {
    const bool toFacts = hop % 2 == 1;
    if (toFacts) {
      keys(window, {"4"});
    } else {
      keys(window, {"space", "3"});
    }
    const std::string next = toFacts ? "factpage" : "menu1";
    // The old window may still be up (with the same title, on the way back).
    std::string found;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < limit &&
           ((found = x_->findWindow(next)).empty() || found == window)) {
    }
    ASSERT_NE(found, "") << "no hop " << hop << " to " << next << ": "
                         << box_.readFile("stderr.txt");
    ASSERT_NE(found, window) << "hop " << hop;
    window = found;
    const auto corner = settledCorner(x, window, put);
    EXPECT_EQ(corner, put) << "after hop " << hop << " to " << next;
    EXPECT_EQ(x.windowClass(window), windowClass) << "after hop " << hop << " to " << next;
    if (corner != put) break;
  }
}

TEST_P(WindowPlaceTest, FullScreenAcrossAHopComesBackWhereTheWindowWas) {
  const std::string window = startMoved();
  ASSERT_NE(window, "");
  keys(window, {"F11"});
  type(window, "ANN");
  type(window, "4B");
  keys(window, {"4"});
  const std::string next = x_->findWindow("factpage");
  ASSERT_NE(next, "") << box_.readFile("stderr.txt");
  keys(next, {"F11"});
  EXPECT_EQ(settledCorner(*xlib_, next, put_), put_);
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowPlaceTest,
                         ::testing::Values(Desktop{"BareXServer", false},
                                           Desktop{"UnderAWindowManager", true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace slate::test

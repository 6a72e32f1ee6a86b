// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop host's speech on SDL's window-less video driver, with a
// stand-in for speech-dispatcher's library that keeps what it is asked to
// say: the rows that changed at each wait, and one line in the strip (and
// none for the next program) where there is no speech.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/hosts/sdl/sdl_desktop_host.h"
#include "common/platform/screen.h"
#include "support/scoped_environment.h"

namespace slate::sdl {
namespace {

class DesktopSpeech : public ::testing::Test {
 protected:
  void SetUp() override {
    set("SDL_VIDEODRIVER", "dummy");
    set("SDL_AUDIODRIVER", "dummy");
    fake_ = ::dlopen(SLATE_FAKE_SPEECHD, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(fake_, nullptr) << ::dlerror();
    take_ = reinterpret_cast<const char* (*)()>(::dlsym(fake_, "fake_speechd_take_said"));
    refuse_ = reinterpret_cast<void (*)(const char*)>(::dlsym(fake_, "fake_speechd_refuse"));
    ASSERT_TRUE(take_ && refuse_);
    take_();
    refuse_(nullptr);
  }
  void TearDown() override {
    host_.reset();
    if (refuse_) refuse_(nullptr);
  }
  void set(const std::string& name, const std::string& value) { environment_.set(name, value); }
  SdlDesktopHost& host(bool speech, const std::string& library = SLATE_FAKE_SPEECHD) {
    host_.reset();  // one SDL at a time
    HostSettings settings;
    settings.speech = speech;
    settings.speechLibrary = library;
    host_ = std::make_unique<SdlDesktopHost>("sdltest", std::move(settings));
    host_->attach(screen_);
    return *host_;
  }
  // A wait for a key that none ends: the screen is shown, and said.
  static void waitAMoment(SdlDesktopHost& h) { h.waitForKey(0); }
  std::string said() { return take_(); }

  Screen screen_;
  void* fake_ = nullptr;
  const char* (*take_)() = nullptr;
  void (*refuse_)(const char*) = nullptr;
  test::ScopedEnvironment environment_;  // put back after the host has gone
  std::unique_ptr<SdlDesktopHost> host_;
};

TEST_F(DesktopSpeech, SaysTheRowsThatChangedAtEachWaitWithTheSumsLargeDigitsInWords) {
  SdlDesktopHost& h = host(true);
  screen_.locate(3, 1);
  screen_.print("Hello,   Pat!");
  screen_.locate(5, 1);
  screen_.print("Subtraction facts");
  waitAMoment(h);
  EXPECT_EQ(said(), "(cancel)\nHello, Pat!\nSubtraction facts\n");

  // The question: text printed, and a sum drawn as pictures with their words.
  screen_.locate(5, 1);
  screen_.print("Subtract!        ");
  screen_.fillBox(44, 158, 54, 171, 3);
  screen_.speak(44, 158, 54, 171, "5");
  screen_.fillBox(62, 164, 73, 165, 3);
  screen_.speak(62, 164, 73, 165, "-");
  screen_.fillBox(80, 158, 90, 171, 3);
  screen_.speak(80, 158, 90, 171, "1");
  waitAMoment(h);
  EXPECT_EQ(said(), "(cancel)\nSubtract!\n5 - 1\n");

  // Nothing changed: nothing is said, nothing cut short.
  waitAMoment(h);
  EXPECT_EQ(said(), "");

  // A pause says what changed before it, too.
  screen_.locate(3, 1);
  screen_.print("Great!       ");
  h.sleepFor(0.001);
  EXPECT_EQ(said(), "(cancel)\nGreat!\n");
  host_.reset();
  EXPECT_EQ(said(), "(close)\n");
}

TEST_F(DesktopSpeech, IsSilentUnlessAskedFor) {
  SdlDesktopHost& h = host(false);
  screen_.print("Hello, Pat!");
  waitAMoment(h);
  host_.reset();
  EXPECT_EQ(said(), "");
}

TEST_F(DesktopSpeech, WithoutSpeechTheStripSaysSoOnceAndTheNextProgramDoesNotLookAgain) {
  struct Case {
    const char* what;
    std::string library;
    const char* refusal;
    std::string strip;
  };
  const Case cases[] = {
      {"no library", "/nonexistent/libspeechd.so.2", nullptr,
       "No speech: /nonexistent/libspeechd.so.2 is not installed (Debian's package libspeechd2, "
       "with speech-dispatcher)"},
      {"no daemon", SLATE_FAKE_SPEECHD, "cannot connect to the daemon",
       "No speech: speech-dispatcher does not answer (cannot connect to the daemon)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    refuse_(c.refusal);
    SdlDesktopHost& h = host(true, c.library);
    screen_.print("Hello, Pat!");
    waitAMoment(h);
    EXPECT_EQ(h.stripShown(), c.strip);
    const HandOnSettings handed = h.findingsToHandOn();
    EXPECT_NE(std::find(handed.begin(), handed.end(),
                        std::pair<std::string, std::string>("SLATE_SPEECH", "off")),
              handed.end());
    EXPECT_EQ(said(), "");
  }
  // With speech, nothing about it is handed on.
  refuse_(nullptr);
  SdlDesktopHost& h = host(true);
  waitAMoment(h);
  for (const auto& [name, value] : h.findingsToHandOn()) EXPECT_NE(name, "SLATE_SPEECH");
}

}  // namespace
}  // namespace slate::sdl

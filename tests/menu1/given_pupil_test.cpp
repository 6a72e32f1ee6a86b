// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil the host signed in (the learning platform the page runs in):
// fitted as the sign-in fields take typed text, asked only for what is not
// given, and signed in again after Sign off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/errors.h"
#include "menu1/menu1.h"
#include "support/fake_host.h"

namespace slate::test {
namespace {

using ::testing::HasSubstr;

struct Launch {
  FakeHost host;
  SharedState state;
  Platform platform{host, state, [] { return std::unique_ptr<PrinterBackend>(); }};

  Launch(GivenPupil given, const std::vector<std::string>& keys) {
    host.given = std::move(given);
    host.attach(platform.screen);
    host.addKeys(keys);
    try {
      runMenu1(platform);
    } catch (const EndRequest&) {
      quit = true;
    } catch (const KeyScriptEnded&) {
      // menu1 wanted more keys than the case gives: quit stays false.
    } catch (const ChainRequest&) {
      // A key taken as a program's number: quit stays false.
    }
  }

  bool quit = false;  // menu1 ended at the last key, Quit

  // The whole screen as each key was taken.
  std::string screenAtKey(std::size_t i) const {
    std::string text;
    for (const std::string& row : host.keys.at(i).rows) text += row + "\n";
    return text;
  }
};

struct Case {
  const char* what;
  GivenPupil given;
  std::vector<std::string> keys;
  const char* name;  // signed in
  const char* tag;
  bool asked;  // the sign-in screen was shown
};

TEST(GivenPupil, IsFittedAsTheFieldsTakeTypedTextAndOnlyWhatIsMissingIsAsked) {
  const Case cases[] = {
      {"both given: straight to the list", {"Sam", "4B"}, {"6"}, "Sam", "4B", false},
      // Cut at 7, a blank at the start and a control character left out,
      // trailing blanks gone, the code page's letters kept.
      {"fitted", {" \x01Zo\x89 Anne-Marie", "  Room 4  "}, {"6"}, "Zo\x89 Ann", "Room 4", false},
      {"a class of 15", {"Sam", "Class of 2026-27"}, {"6"}, "Sam", "Class of 2026-2", false},
      {"the class asked", {"Sam", ""}, {"4", "B", "\r", "6"}, "Sam", "4B", true},
      {"the name asked", {"", "4B"}, {"K", "i", "m", "\r", "6"}, "Kim", "4B", true},
      // Nothing of the name is a letter the field takes: asked as usual.
      {"no usable name", {"\x01\x02", ""}, {"K", "i", "m", "\r", "\r", "6"}, "Kim", "", true},
      {"after Sign off, the same pupil", {"Sam", "4B"}, {"5", "6"}, "Sam", "4B", false},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Launch launch(c.given, c.keys);
    ASSERT_TRUE(launch.quit) << "menu1 asked for more than the case types";
    EXPECT_EQ(launch.state.pupilName[1], c.name);
    EXPECT_EQ(launch.state.pupilTag[1], c.tag);
    // The list at the last key, for that pupil.
    EXPECT_THAT(launch.screenAtKey(c.keys.size() - 1), HasSubstr("6  Quit"));
    const std::string first = launch.screenAtKey(0);
    EXPECT_EQ(first.find("Please sign in.") != std::string::npos, c.asked) << first;
    EXPECT_EQ(launch.host.bells, 0);
  }
}

TEST(GivenPupil, AGivenNameStandsInItsFieldWhileTheClassIsTyped) {
  const Launch launch({"Sam", ""}, {"4", "\r", "6"});
  // Row 14, column 6: the name without a cursor; the class field with one.
  EXPECT_EQ(launch.host.keys.at(0).row(14).substr(5, 8), "Sam     ");
  EXPECT_EQ(launch.host.keys.at(0).row(19).substr(5, 2), "_ ");
  EXPECT_EQ(launch.state.pupilName[1], "Sam");
  EXPECT_EQ(launch.state.pupilTag[1], "4");
}

}  // namespace
}  // namespace slate::test

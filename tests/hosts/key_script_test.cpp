// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/headless/key_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/platform/errors.h"

namespace slate {
namespace {

using ::testing::HasSubstr;

KeyList parse(std::string_view script) {
  return KeyList(std::string(script), "keys.txt");
}

// A key with a scan code is two characters, a zero and the code. The string is built from a list
// because a literal passed as a C string would end at the zero.
std::string ext(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

struct TokenCase {
  const char* token;
  std::string key;
};

// A character above 127 is written in UTF-8 and typed as its code page byte.
TEST(KeyScript, EachTokenBecomesItsKey) {
  const TokenCase cases[] = {
      {"a", "a"},           {"A", "A"},         {"7", "7"},           {"#", "#"},
      {"space", " "},       {"esc", "\x1b"},    {"enter", "\r"},      {"bs", "\b"},
      {"del", "\x7f"},      {"tab", "\t"},      {"up", ext(72)},      {"down", ext(80)},
      {"left", ext(75)},    {"right", ext(77)}, {"home", ext(71)},    {"end", ext(79)},
      {"pgup", ext(73)},    {"pgdn", ext(81)},  {"ins", ext(82)},     {"f1", ext(59)},
      {"f9", ext(67)},      {"f10", ext(68)},   {"\xc3\xab", "\x89"}, {"\xc3\x96", "\x99"},
      {"\xc3\x9f", "\xe1"},
  };
  for (const TokenCase& c : cases) {
    const KeyList keys = parse(c.token);
    ASSERT_EQ(keys.size(), 1u) << c.token;
    EXPECT_EQ(keys.key(0), c.key) << c.token;
    EXPECT_EQ(keys.token(0), c.token);
    EXPECT_EQ(keys.delay_s(0), 0);
  }
}

TEST(KeyScript, WaitsDelayTheNextKeyAndAddUp) {
  const KeyList keys = parse("1\n wait:2\twait:0.5 enter wait:0 x wait:3");
  ASSERT_EQ(keys.size(), 3u);  // a wait after the last key has no key to delay
  EXPECT_EQ(keys.delay_s(0), 0);
  EXPECT_EQ(keys.delay_s(1), 2.5);
  EXPECT_EQ(keys.key(1), "\r");
  EXPECT_EQ(keys.delay_s(2), 0);
}

TEST(KeyScript, RefusesUnknownTokensNamingFileAndToken) {
  for (const char* bad :
       {"enterr", "ENTER", "f0", "f11", "f01", "wait:", "wait:-1", "wait:1e3", "wait:x",
        "wait:1.2.3", "wait:.", "wait:1000000000.5", "\xe2\x82\xac", "\xc3\xa9\xc3\xa9"}) {
    try {
      parse(std::string("a ") + bad + " b");
      ADD_FAILURE() << "accepted " << bad;
    } catch (const PlatformError& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("key script keys.txt: unknown key '") + bad + "'");
    }
  }
}

// Waits before one key are written back as one wait, which must read back.
TEST(KeyScript, WaitsBeforeOneKeyAddUpToAtMostTheClockLimit) {
  EXPECT_THROW(parse("wait:5 wait:1000000000 w"), PlatformError);
  const KeyList keys = parse("wait:600000000 wait:400000000 w");
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(parse(keys.format(0, keys.delay_s(0))).delay_s(0), kMaxSeconds);
}

TEST(KeyScript, UnreadKeysAreWrittenBackWithTheRemainingWait) {
  const KeyList keys = parse("a wait:4 b wait:0.25 wait:0.5 space");
  EXPECT_EQ(keys.format(1, 1.5), "wait:1.5 b wait:0.75 space\n");
  EXPECT_EQ(keys.format(1, 0), "b wait:0.75 space\n");
  EXPECT_EQ(keys.format(keys.size(), 0), "");
  // What is written reads back as the same keys.
  const KeyList again = parse(keys.format(0, keys.delay_s(0)));
  ASSERT_EQ(again.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(again.key(i), keys.key(i));
    EXPECT_EQ(again.delay_s(i), keys.delay_s(i));
  }
}

TEST(TraceSeconds, ThreeDecimalsWithoutTrailingZeros) {
  // 0.0004 rounds down to nothing, and the small error in 36000.1 + 0.2 disappears. Zeros are
  // trimmed only after the decimal point, so 10 stays 10.
  const std::pair<double, const char*> cases[] = {
      {36000, "36000"}, {36001.5, "36001.5"},   {36000.125, "36000.125"},   {0, "0"},
      {0.0004, "0"},    {86400.25, "86400.25"}, {36000.1 + 0.2, "36000.3"}, {10, "10"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(traceSeconds(seconds), text) << seconds;
}

TEST(ExactSeconds, ReadsBackUnchanged) {
  for (double seconds : {0.0, 36000.0, 36000.1 + 0.2, 86400.0 * 3 + 1.0 / 3, 1e-7}) {
    // None of the cases is -1, so a parse that left the value alone would be noticed.
    double back = -1;
    ASSERT_TRUE(parseSeconds(exactSeconds(seconds), back)) << exactSeconds(seconds);
    EXPECT_EQ(back, seconds);
  }
  // Scripts refuse exponents, as with wait:1e3 above, so even tiny values must be written out in
  // plain decimals.
  EXPECT_THAT(exactSeconds(1e-7), Not(HasSubstr("e")));
}

}  // namespace
}  // namespace slate

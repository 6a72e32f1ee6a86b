// SPDX-License-Identifier: GPL-3.0-or-later
// The wall clock the hosts and the report read, against the system's own
// date command: the date a teacher sees on a report or a worksheet is today.
#include "common/system/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace slate {
namespace {

// "YYYY-MM-DD HH:MM" as date(1) says it in the local time zone.
std::string dateCommandNow() {
  FILE* pipe = ::popen("date '+%Y-%m-%d %H:%M'", "r");
  if (pipe == nullptr) return "";
  char text[32] = {};
  const bool read = std::fgets(text, sizeof text, pipe) != nullptr;
  ::pclose(pipe);
  std::string line = read ? text : "";
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

std::string shown(const LocalTime& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute);
  return text;
}

TEST(WallClock, SaysTheDateAndTimeTheSystemSays) {
  // A minute may turn between the two readings: then the next pair agrees.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::string before = dateCommandNow();
    ASSERT_FALSE(before.empty()) << "date(1) did not answer";
    const WallTime now = wallTimeNow();
    if (dateCommandNow() != before) continue;
    EXPECT_EQ(shown(now.local), before);
    EXPECT_GE(now.fraction_s, 0.0);
    EXPECT_LT(now.fraction_s, 1.0);
    EXPECT_NEAR(now.secondsSinceMidnight(),
                now.local.hour * 3600 + now.local.minute * 60 + now.local.second, 1.0);
    return;
  }
  FAIL() << "the minute kept turning";
}

}  // namespace
}  // namespace slate

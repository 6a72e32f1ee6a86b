// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/layout/layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/platform/platform.h"
#include "common/profile/profile.h"

namespace slate {

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kPauseAfterReset_s = 2;

}  // namespace

Layout::Layout(Platform& platform, const ProgramProfile& profile)
    : lineWidth(profile.lineWidth),
      leftMargin(profile.leftMargin),
      oneSpace(" "),
      platform_(platform),
      profile_(profile) {}

void Layout::printWrapped() {
  Screen& screen = platform_.screen;
  for (;;) {
    screen.locate(printRow, leftMargin);
    const auto width = static_cast<std::string::size_type>(lineWidth > 0 ? lineWidth : 0);
    if (messageText.size() < width) {
      screen.print(messageText);
      saveCursor();
      singleSpacing = 0;
      return;
    }
    // The break search starts at position lineWidth, so a break character
    // just past the band is never seen.
    std::string::size_type breakAt = width;
    while (breakAt > 0 && messageText.compare(breakAt - 1, 1, oneSpace) != 0 &&
           messageText[breakAt - 1] != '-') {
      --breakAt;
    }
    if (breakAt == 0) {
      screen.printLine();
      screen.print("\a");
      screen.print("WORD TOO LONG");
      platform_.program.fail("WORD TOO LONG: no space or hyphen in the first " +
                                 std::to_string(lineWidth) + " characters of \"" + messageText +
                                 "\"",
                             2);
    }
    screen.printLine(messageText.substr(0, breakAt));
    messageText.erase(0, breakAt);
    printRow += singleSpacing == 1 ? 1 : 2;
  }
}

void Layout::saveCursor() {
  savedRow = platform_.screen.cursorRow();
  savedColumn = platform_.screen.cursorColumn();
}

void Layout::clearBelowRow() {
  // Never above the program's lower limit: the picture and box there stay.
  clearBelowPixelRow(std::max(8 * clearRow - 8, profile_.clearLimit_px));
}

void Layout::clearBelowPixelRow(int y_px) {
  // The far corner lies just off the screen; the screen clips it.
  platform_.screen.fillBox(0, y_px, kScreenWidth_px, kScreenHeight_px, 0);
}

void Layout::pause() {
  Clock& clock = platform_.clock;
  const double start_s = clock.secondsSinceMidnight();
  // A length that is no number, or an endless one, would never end.
  const double length_s = std::isfinite(pauseSeconds) && pauseSeconds > 0 ? pauseSeconds : 0;
  const double end_s = start_s + length_s;
  // The clock restarts at 0 at midnight: a reading far below the start means
  // the day turned, and the readings after it count on from the day's end.
  // (A reading just below the start is a clock set back slightly, not a new day.)
  double dayOffset_s = 0;
  for (;;) {
    double now_s = clock.secondsSinceMidnight() + dayOffset_s;
    if (now_s < start_s - kSecondsPerDay / 2) {
      dayOffset_s += kSecondsPerDay;
      now_s += kSecondsPerDay;
    }
    if (now_s >= end_s) break;
    clock.sleepFor(end_s - now_s);
  }
  if (profile_.pauseResetsToTwo) pauseSeconds = kPauseAfterReset_s;
}

void Layout::pauseFor(double seconds) {
  pauseSeconds = seconds;
  pause();
}

void Layout::blankTextRow(int row, int column) {
  Screen& screen = platform_.screen;
  screen.locate(row, 1);
  screen.printLine(blankLine);
  screen.locate(row, column);
}

}  // namespace slate

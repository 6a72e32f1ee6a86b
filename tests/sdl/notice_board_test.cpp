// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/notice_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace slate::sdl {
namespace {

TEST(NoticeBoard, ANoticeStandsForTenSecondsOrUntilTheNextKey) {
  NoticeBoard board;
  EXPECT_EQ(board.shown(0), "");
  EXPECT_EQ(board.endsAt_s(), kForever_s);

  board.post("Saved the printout as /tmp/a.pdf", 100);
  EXPECT_EQ(board.endsAt_s(), 110);
  EXPECT_EQ(board.shown(109.9), "Saved the printout as /tmp/a.pdf");
  EXPECT_EQ(board.shown(110), "");
  EXPECT_EQ(board.endsAt_s(), kForever_s);  // nothing left to wake up for

  board.post("first", 200);
  board.post("second", 205);  // a new notice takes the place and the time
  EXPECT_EQ(board.shown(212), "second");
  board.keyPressed();
  EXPECT_EQ(board.shown(212), "");
}

TEST(NoticeBoard, AFailureStaysWhateverComesAfterIt) {
  NoticeBoard board;
  board.post("Saved the printout as /tmp/a.pdf", 0);
  board.postFailure("factpage: cannot make printer folder /x: Permission denied");
  board.keyPressed();
  board.post("later notice", 1);
  EXPECT_TRUE(board.isFailure());
  EXPECT_EQ(board.shown(1e6), "factpage: cannot make printer folder /x: Permission denied");
  EXPECT_EQ(board.endsAt_s(), kForever_s);
}

TEST(NoticeLayout, TheLargestGlyphsAtWhichTheWordsFit) {
  struct Case {
    const char* text;
    int width_px;
    int height_px;
    int maxScale;
    int scale;
    std::vector<std::string> lines;
  } cases[] = {
      // 60 px hold two lines at scale 3: 8 x 3, a gap of 2 x 3, 8 x 3.
      {"Sent to Office as job 7", 960, 60, 3, 3, {"Sent to Office as job 7"}},
      // Four letters a line and two lines at scale 3 are too few; at scale 2
      // six letters a line and three lines do.
      {"aaaa bbbb cccc", 96, 60, 3, 2, {"aaaa", "bbbb", "cccc"}},
      // A long path is broken inside; what still does not fit at scale 1
      // ends in "...".
      {"a path /home/t/Documents/slate/x.pdf", 128, 20, 2, 1, {"a path", "/home/t/Docum..."}},
      {"", 960, 60, 3, 3, {}},
  };
  for (const Case& c : cases) {
    const NoticeLines laid = layoutNotice(c.text, c.width_px, c.height_px, c.maxScale);
    EXPECT_EQ(laid.glyphScale, c.scale) << c.text;
    EXPECT_EQ(laid.lines, c.lines) << c.text;
  }
}

}  // namespace
}  // namespace slate::sdl

// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's four options do differently, as data: where the side
// picture goes, how long each object stays, how the object grid is placed
// and where each part of the problem stands in large digits.
#pragma once

namespace slate {

inline constexpr int kOptionCount = 4;

struct Point {
  int x;
  int y;
};

// Where the parts of a problem stand in large digits. The digits, the
// equals sign and the answer stand at rowY; the minus sign has its own y.
struct ProblemPlaces {
  int minuendX;          // options 1 and 2: the units digit; otherwise the first
  bool shiftLeadingOne;  // a leading 1 of two digits 10 pixels further left
  Point minus;
  int subtrahendX;
  int equalsX;
  int answerX;
  int rowY;
  Point answer() const { return {answerX, rowY}; }
};

struct OptionPlan {
  int sidePictureY;
  double objectPause_s;  // 0: no objects
  bool centredGrid;      // the group centred vertically on the board
  double pauseAfterObjects_s;
  bool asksToSubtract;  // "Subtract!" once the subtrahend is written
  bool numbersFrames;   // counts the empty frames 1, 2, 3, ...
  int praiseTextEvery;  // the praise word after every n-th right answer
};

// option 1..4.
const OptionPlan& optionPlan(int option);
// option 1..4; option 4 places everything after a minuend of that many digits.
ProblemPlaces problemPlaces(int option, int minuendDigits);

// The top-left corner of cell n (1-based) in a group of groupSize objects,
// six to a row.
Point objectCell(int n, int groupSize, bool centredGrid);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// The column board: the problem written as a pupil would write it, in large
// digit pictures, and the marks the tutor puts on it while a column is
// worked (highlight, cross-out strokes, regrouped values, answer digits,
// commas), with the message row above it.
#pragma once

#include <string>
#include <string_view>

namespace slate {

class Layout;
class Screen;
struct SharedState;

inline constexpr int kMessageRow = 10;
inline constexpr int kRegroupRow = 13;
inline constexpr int kExplanationRow = 22;
inline constexpr int kExplanationColumn = 2;

class Board {
 public:
  // The problem is the one in the shared state block (problemDigits,
  // regroupedTexts); digitCount is its number of digits.
  Board(Screen& screen, Layout& layout, const SharedState& state, int digitCount);

  int digitCount() const { return digitCount_; }
  // Left edge of the digit cell of position p (1 = the leftmost digit).
  int cellLeft_px(int p) const;
  // The first of the two text columns over that cell.
  int textColumn(int p) const;

  int topDigit(int p) const;
  int bottomDigit(int p) const;
  int answerDigit(int p) const;
  // Column p borrows from its left neighbour.
  bool borrows(int p) const;
  // The top digit of column p is worth something else once borrowing is done.
  bool topDigitChanged(int p) const;

  // Top and bottom numbers with their commas, the minus sign and the rule.
  void drawProblem();
  void highlightColumn(int p);
  void unhighlightColumn(int p);
  void crossOutTopDigit(int p);
  // The regrouped value over column p and the lowered value over p - 1,
  // each with its digit's strokes.
  void showBorrow(int p);
  void drawAnswerCursor(int p);
  void writeAnswerDigit(int p, int digit);
  void drawAnswerComma(int p);

  // Blanks the message row and prints the text ending at column 36; returns
  // the column it starts at.
  int showMessage(std::string_view text);
  // Blanks the message row and leaves the cursor in it at that column.
  void blankMessageRow(int column);
  // Option 2's explanation of a column, "12 - 7 = 5", on its own row.
  void showExplanation(int p);

 private:
  void drawCursorBar(int p, int colour);
  void drawComma(int x_px, int y_px);
  void recolourColumn(int p, int colour);

  Screen& screen_;
  Layout& layout_;
  const SharedState& state_;
  int digitCount_;
};

// The texts of the column dialogue.
std::string columnMessage(const SharedState& state, std::string_view columnSuffix, int p,
                          int digitCount);
std::string borrowMessage(const SharedState& state, int p, int digitCount);
inline constexpr std::string_view kCommaMessage = "Put in the comma.";

}  // namespace slate

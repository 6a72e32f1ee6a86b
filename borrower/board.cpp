// SPDX-License-Identifier: GPL-3.0-or-later
#include "borrower/board.h"

#include "borrower/problem.h"
#include "common/digits/large_digit.h"
#include "common/layout/layout.h"
#include "common/platform/screen.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

// The digit block is centred on x = 144; each cell is 16 pixels wide.
constexpr int kBoardCentre_px = 144;
constexpr int kCellWidth_px = 16;
constexpr int kTopDigits_px = 104;
constexpr int kBottomDigits_px = 119;
constexpr int kAnswerDigits_px = 139;
// Commas stand 5 pixels left of their digit's cell, low in the row.
constexpr int kCommaLeft_px = 5;
constexpr int kTopComma_px = 113;
constexpr int kBottomComma_px = 128;
constexpr int kAnswerComma_px = 148;
constexpr int kHighlight = 1;
constexpr int kStrokeColour = 2;
constexpr int kBarColour = 3;

constexpr int kMessageEndColumn = 36;

int digitIn(const std::string& text, int p) {
  return text[static_cast<std::size_t>(p - 1)] - '0';
}

}  // namespace

Board::Board(Screen& screen, Layout& layout, const SharedState& state, int digitCount)
    : screen_(screen), layout_(layout), state_(state), digitCount_(digitCount) {}

int Board::cellLeft_px(int p) const {
  return kBoardCentre_px - 8 * digitCount_ + kCellWidth_px * (p - 1);
}

int Board::textColumn(int p) const {
  return 17 - digitCount_ + 2 * p;
}

int Board::topDigit(int p) const {
  return digitIn(state_.problemDigits[3], p);
}
int Board::bottomDigit(int p) const {
  return digitIn(state_.problemDigits[2], p);
}
int Board::answerDigit(int p) const {
  return digitIn(state_.problemDigits[1], p);
}

bool Board::borrows(int p) const {
  return state_.regroupedDigits[static_cast<std::size_t>(p)] >= 10;
}

bool Board::topDigitChanged(int p) const {
  return state_.regroupedDigits[static_cast<std::size_t>(p)] != static_cast<float>(topDigit(p));
}

// Each comma follows its digit: the comma's right edge lies in that digit's
// cell, and the digit's plain copy would cut it off.
void Board::drawProblem() {
  const int left_px = cellLeft_px(1);
  for (int p = 1; p <= digitCount_; ++p) {
    drawLargeDigit(screen_, state_, topDigit(p), cellLeft_px(p), kTopDigits_px);
    if (commaBefore(p, digitCount_)) drawComma(cellLeft_px(p) - kCommaLeft_px, kTopComma_px);
  }
  screen_.fillBox(left_px - 18, 125, left_px - 7, 126, kBarColour);  // the minus sign
  for (int p = 1; p <= digitCount_; ++p) {
    drawLargeDigit(screen_, state_, bottomDigit(p), cellLeft_px(p), kBottomDigits_px);
    if (commaBefore(p, digitCount_)) drawComma(cellLeft_px(p) - kCommaLeft_px, kBottomComma_px);
  }
  screen_.fillBox(left_px - 20, 134, left_px + 18 * digitCount_, 135, kBarColour);  // the rule
}

void Board::highlightColumn(int p) {
  recolourColumn(p, kHighlight);
}
void Board::unhighlightColumn(int p) {
  recolourColumn(p, kLargeDigitWhite);
}

void Board::crossOutTopDigit(int p) {
  const int x_px = cellLeft_px(p);
  for (int k = 1; k <= 3; ++k) screen_.line(x_px + 3 - k, 116, x_px + 13 - k, 106, kStrokeColour);
}

void Board::showBorrow(int p) {
  screen_.locate(kRegroupRow, textColumn(p));
  screen_.print(state_.regroupedTexts[static_cast<std::size_t>(p)]);
  crossOutTopDigit(p);
  if (p > 1) {
    screen_.locate(kRegroupRow, textColumn(p - 1));
    screen_.print(" " + std::to_string(topDigit(p - 1) - 1));
    crossOutTopDigit(p - 1);
  }
}

void Board::drawAnswerCursor(int p) {
  drawCursorBar(p, kBarColour);
}

// The digit takes the cursor's place. The bar is wider than a digit
// picture, so without this its right end would stay beside the digit and
// read as a decimal point.
void Board::writeAnswerDigit(int p, int digit) {
  drawCursorBar(p, 0);
  drawLargeDigit(screen_, state_, digit, cellLeft_px(p) + 1, kAnswerDigits_px);
}

void Board::drawAnswerComma(int p) {
  drawComma(cellLeft_px(p) - kCommaLeft_px, kAnswerComma_px);
}

int Board::showMessage(std::string_view text) {
  const int column = kMessageEndColumn + 1 - static_cast<int>(text.size());
  blankMessageRow(column);
  screen_.print(text);
  return column;
}

void Board::blankMessageRow(int column) {
  layout_.blankTextRow(kMessageRow, column);
}

void Board::showExplanation(int p) {
  screen_.locate(kExplanationRow, kExplanationColumn);
  screen_.print(state_.regroupedTexts[static_cast<std::size_t>(p)] + " - " +
                std::to_string(bottomDigit(p)) + " = " + std::to_string(answerDigit(p)));
}

void Board::drawCursorBar(int p, int colour) {
  const int x_px = cellLeft_px(p);
  screen_.fillBox(x_px + 1, 151, x_px + 13, 152, colour);
}

void Board::drawComma(int x_px, int y_px) {
  screen_.drawPicture(x_px, y_px, state_.commaPicture, DrawMode::Xor);
}

// The fill starts one pixel right of the digit's own point, still inside
// its stroke.
void Board::recolourColumn(int p, int colour) {
  recolourLargeDigit(screen_, cellLeft_px(p) + 1, kTopDigits_px, colour);
  recolourLargeDigit(screen_, cellLeft_px(p) + 1, kBottomDigits_px, colour);
}

std::string columnMessage(const SharedState& state, std::string_view columnSuffix, int p,
                          int digitCount) {
  return "Subtract the " + columnName(state, p, digitCount) + std::string(columnSuffix);
}

std::string borrowMessage(const SharedState& state, int p, int digitCount) {
  return "Borrow from the " + lendingColumnName(state, p, digitCount) + ".";
}

}  // namespace slate

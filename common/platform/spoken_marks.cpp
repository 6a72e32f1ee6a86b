// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/spoken_marks.h"

#include <algorithm>

#include "common/platform/screen.h"

namespace slate {
namespace {

// A screen of marks each covering one pixel is past any real one; the
// oldest go first.
constexpr std::size_t kMostMarks = 256;
// Marks at most this far apart are one word (the digits of a number).
constexpr int kJoinGap_px = 3;

bool overlaps(const SpokenMarks::Area& a, const SpokenMarks::Area& b) {
  return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

int centreRow(const SpokenMarks::Area& area) {
  return (area.y1 + area.y2) / 2 / kCell_px + 1;
}

}  // namespace

void SpokenMarks::add(Area area, std::string_view text) {
  if (area.x2 < area.x1) std::swap(area.x1, area.x2);
  if (area.y2 < area.y1) std::swap(area.y1, area.y2);
  // Pictures drawn side by side may share a column; one drawn over
  // another's middle takes its place.
  std::erase_if(marks_, [&](const Mark& mark) {
    const int x = (mark.area.x1 + mark.area.x2) / 2, y = (mark.area.y1 + mark.area.y2) / 2;
    return x >= area.x1 && x <= area.x2 && y >= area.y1 && y <= area.y2;
  });
  if (text.empty()) return;
  if (marks_.size() >= kMostMarks) marks_.erase(marks_.begin());
  marks_.push_back({area, std::string(text)});
}

void SpokenMarks::erasedWithin(Area area, const PixelAt& pixel) {
  std::erase_if(marks_, [&](const Mark& mark) {
    if (!overlaps(mark.area, area)) return false;
    for (int y = mark.area.y1; y <= mark.area.y2; ++y) {
      for (int x = mark.area.x1; x <= mark.area.x2; ++x) {
        if (pixel(x, y) != 0) return false;
      }
    }
    return true;
  });
}

void SpokenMarks::scrollUp() {
  for (Mark& mark : marks_) {
    mark.area.y1 -= kCell_px;
    mark.area.y2 -= kCell_px;
  }
  std::erase_if(marks_, [](const Mark& mark) { return mark.area.y2 < 0; });
}

std::string SpokenMarks::overlay(int row, std::string_view cells) const {
  std::string text(cells);
  text.resize(kTextColumns, ' ');
  std::vector<const Mark*> onRow;
  for (const Mark& mark : marks_) {
    if (centreRow(mark.area) == row) onRow.push_back(&mark);
  }
  if (onRow.empty()) return text;
  std::sort(onRow.begin(), onRow.end(),
            [](const Mark* a, const Mark* b) { return a->area.x1 < b->area.x1; });
  std::string words = onRow.front()->text;
  for (std::size_t i = 1; i < onRow.size(); ++i) {
    if (onRow[i]->area.x1 - onRow[i - 1]->area.x2 > kJoinGap_px) words += ' ';
    words += onRow[i]->text;
  }
  const auto column =
      static_cast<std::size_t>(std::clamp(onRow.front()->area.x1 / kCell_px, 0, kTextColumns - 1));
  const bool fits = column + words.size() <= text.size() &&
                    text.find_first_not_of(' ', column) >= column + words.size();
  if (fits) return text.replace(column, words.size(), words);
  // After the row's own text, as much as the row holds.
  const std::size_t last = text.find_last_not_of(' ');
  text = last == std::string::npos ? words : text.substr(0, last + 1) + ' ' + words;
  text.resize(kTextColumns, ' ');
  return text;
}

}  // namespace slate

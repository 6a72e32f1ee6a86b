// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing_core/page_layout.h"

namespace slate {

namespace {
constexpr char kLineFeed = 10;
constexpr char kFormFeed = 12;
constexpr char kCarriageReturn = 13;
constexpr char kWidePrint = 14;
}  // namespace

void PageLayout::feed(std::string_view bytes) {
  for (const char c : bytes) {
    switch (c) {
      case kCarriageReturn:
        column_ = 0;
        break;
      case kLineFeed:
        newLine();
        column_ = 0;
        wide_ = false;  // wide print lasts to the end of the line
        break;
      case kFormFeed:
        // The head stays where it is; the paper moves to the next page.
        newPage();
        break;
      case kWidePrint:
        wide_ = true;
        break;
      default:
        if (static_cast<unsigned char>(c) >= 32 && c != 127) put(c);
        break;
    }
  }
}

void PageLayout::put(char c) {
  const int width = wide_ ? 2 : 1;
  if (column_ + width > kPageColumns) {
    // Nothing is lost off the right edge: the line goes on below.
    newLine();
    column_ = 0;
  }
  auto& runs = pages_.back().runs;
  const bool continues =
      !runs.empty() && runs.back().line == line_ && runs.back().wide == wide_ &&
      runs.back().column + width * static_cast<int>(runs.back().text.size()) == column_;
  if (!continues) runs.push_back(PrintedRun{line_, column_, wide_, {}});
  runs.back().text += c;
  column_ += width;
  if (c != ' ') lastPageInked_ = true;
}

void PageLayout::newLine() {
  if (++line_ >= kPageLines) newPage();
}

void PageLayout::newPage() {
  pages_.emplace_back();
  lastPageInked_ = false;
  line_ = 0;
}

std::vector<PrintedPage> PageLayout::finish() {
  std::vector<PrintedPage> pages = std::move(pages_);
  if (pages.size() > 1 && !lastPageInked_) pages.pop_back();
  pages_.assign(1, PrintedPage{});
  lastPageInked_ = false;
  line_ = 0;
  column_ = 0;
  wide_ = false;
  return pages;
}

}  // namespace slate

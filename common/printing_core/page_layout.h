// SPDX-License-Identifier: GPL-3.0-or-later
// Lays the raw printer stream out on fanfold-sized pages, as an 80-column
// line printer would: CR returns the head, LF advances a line, character 14
// prints the rest of the line double width, character 12 feeds a new page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace slate {

inline constexpr int kPageColumns = 80;
inline constexpr int kPageLines = 66;

// Characters printed side by side in one width, starting at a column.
struct PrintedRun {
  int line = 0;    // from 0 at the top of the page
  int column = 0;  // from 0; a wide character takes two columns
  bool wide = false;
  std::string text;  // code page 437 bytes
};

struct PrintedPage {
  std::vector<PrintedRun> runs;
};

class PageLayout {
 public:
  void feed(std::string_view bytes);
  // The pages of everything fed so far; a last page that nothing was printed
  // on (the line end after a closing form feed) is left out. At least one page.
  std::vector<PrintedPage> finish();

 private:
  void put(char c);
  void newLine();
  void newPage();

  std::vector<PrintedPage> pages_{1};
  bool lastPageInked_ = false;
  int line_ = 0;
  int column_ = 0;
  bool wide_ = false;
};

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says at a wait: the text rows that changed since the
// last wait, not the whole screen again, so a pupil hears the question, the
// answer typed and the praise. A blank row is never said; each row said
// has its runs of blanks made one and its ends trimmed. The page's live
// region and the desktop's speech both take their lines from here.
#pragma once

#include <string>
#include <vector>

namespace slate {

class ChangedLines {
 public:
  // rows: the screen's text rows in code page bytes, top down. Gives the
  // lines to say, in UTF-8, top down.
  std::vector<std::string> take(const std::vector<std::string>& rows);

 private:
  std::vector<std::string> last_;  // each row trimmed at its end
};

}  // namespace slate

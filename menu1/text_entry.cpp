// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu1/text_entry.h"

#include "common/platform/keys.h"
#include "common/platform/platform.h"
#include "common/text/code_page.h"

namespace slate {

namespace {

void showField(Platform& platform, const TextField& field, const std::string& text) {
  std::string shown = text;
  if (static_cast<int>(text.size()) < field.maxLength) shown += '_';
  // One more blank than the field takes, so a rubbed-out cursor goes too.
  shown.resize(field.maxLength + 1, ' ');
  platform.screen.locate(field.row, field.column);
  platform.screen.print(shown);
}

// What a name or class may hold: the typewriter's characters and the code
// page's letters above them, as the score file keeps them.
bool isPrintable(char c) {
  return (c >= 32 && c <= 126) || isCodePageLetter(static_cast<unsigned char>(c));
}

}  // namespace

std::string readText(Platform& platform, const TextField& field) {
  std::string text;
  for (;;) {
    showField(platform, field, text);
    const std::string key = platform.keyboard.waitForKey();
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == keys::kEnter) {
      // The score file stores names blank-padded and strips the blanks when
      // it looks a pupil up, so a name typed with trailing blanks would never
      // find its own record again.
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (!text.empty() || field.mayBeEmpty) break;
    } else if (c == keys::kBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (c == ' ' && text.empty()) {
      // A text that starts with blanks would look empty or misplaced.
    } else if (isPrintable(c) && static_cast<int>(text.size()) < field.maxLength) {
      text += c;
    } else if (isPrintable(c)) {
      // A full field says so rather than drop the letter unheard.
      platform.screen.print("\a");
    }
  }
  // Leave the text without its cursor.
  std::string shown = text;
  shown.resize(field.maxLength + 1, ' ');
  platform.screen.locate(field.row, field.column);
  platform.screen.print(shown);
  return text;
}

}  // namespace slate

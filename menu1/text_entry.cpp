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

// Whether the field takes c after text: a text that starts with blanks would
// look empty or misplaced.
bool takes(const TextField& field, const std::string& text, char c) {
  if (c == ' ' && text.empty()) return false;
  return isPrintable(c) && static_cast<int>(text.size()) < field.maxLength;
}

// The score file stores names blank-padded and strips the blanks when it
// looks a pupil up, so a name with trailing blanks would never find its own
// record again.
void dropTrailingBlanks(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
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
      dropTrailingBlanks(text);
      if (!text.empty() || field.mayBeEmpty) break;
    } else if (c == keys::kBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (takes(field, text, c)) {
      text += c;
    } else if (isPrintable(c) && static_cast<int>(text.size()) >= field.maxLength) {
      // A full field says so rather than drop the letter unheard.
      platform.screen.print("\a");
    }
  }
  showText(platform, field, text);
  return text;
}

std::string fittedText(std::string_view given, const TextField& field) {
  std::string text;
  for (const char c : given) {
    if (takes(field, text, c)) text += c;
  }
  dropTrailingBlanks(text);
  return text;
}

void showText(Platform& platform, const TextField& field, const std::string& text) {
  std::string shown = text;
  shown.resize(field.maxLength + 1, ' ');
  platform.screen.locate(field.row, field.column);
  platform.screen.print(shown);
}

}  // namespace slate

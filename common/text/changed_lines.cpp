// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text/changed_lines.h"

#include "common/text/code_page.h"

namespace slate {
namespace {

std::string trimmedEnd(const std::string& row) {
  const std::size_t end = row.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : row.substr(0, end + 1);
}

// One blank between words, none at the ends.
std::string spoken(const std::string& row) {
  std::string line;
  for (const char c : row) {
    if (c == ' ' && (line.empty() || line.back() == ' ')) continue;
    line += c;
  }
  if (!line.empty() && line.back() == ' ') line.pop_back();
  return codePageToUtf8(line);
}

}  // namespace

std::vector<std::string> ChangedLines::take(const std::vector<std::string>& rows) {
  std::vector<std::string> lines;
  std::vector<std::string> now;
  now.reserve(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    now.push_back(trimmedEnd(rows[r]));
    if (!now.back().empty() && (r >= last_.size() || now.back() != last_[r])) {
      lines.push_back(spoken(now.back()));
    }
  }
  last_ = std::move(now);
  return lines;
}

}  // namespace slate

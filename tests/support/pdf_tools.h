// SPDX-License-Identifier: GPL-3.0-or-later
// Reading PDF files back with poppler-utils: pages, page size and text.
#pragma once

#include <stdio.h>

#include <filesystem>
#include <memory>
#include <string>

namespace slate::test {

inline std::string commandOutput(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  char chunk[4096];
  while (pipe && fgets(chunk, sizeof chunk, pipe.get())) output += chunk;
  return output;
}

inline bool havePdfTools() {
  return !commandOutput("command -v pdfinfo && command -v pdftotext").empty();
}

// A field of pdfinfo's report ("Pages", "Page size"), or "".
inline std::string pdfInfo(const std::filesystem::path& pdf, const std::string& field) {
  const std::string info = "\n" + commandOutput("pdfinfo '" + pdf.string() + "' 2>&1");
  const auto at = info.find("\n" + field + ":");
  if (at == std::string::npos) return "";
  const auto start = info.find_first_not_of(' ', at + field.size() + 2);
  return info.substr(start, info.find('\n', start) - start);
}

inline int pdfPageCount(const std::filesystem::path& pdf) {
  const std::string pages = pdfInfo(pdf, "Pages");
  return pages.empty() ? -1 : std::stoi(pages);
}

// The page's text in reading order, each run of blanks as one (wide blanks
// come out as several).
inline std::string pdfPageText(const std::filesystem::path& pdf, int page) {
  const std::string n = std::to_string(page);
  const std::string text =
      commandOutput("pdftotext -layout -f " + n + " -l " + n + " '" + pdf.string() + "' - 2>&1");
  std::string squeezed;
  for (const char c : text) {
    if (c == ' ' && !squeezed.empty() && squeezed.back() == ' ') continue;
    squeezed += c;
  }
  return squeezed;
}

// A word's box on a page as `pdftotext -bbox` gives it, in points; all -1
// when the word is not there. boxes: that command's output.
struct PdfWordBox {
  double xMin = -1, xMax = -1, yMin = -1, yMax = -1;
};
inline PdfWordBox pdfWordBox(const std::string& boxes, const std::string& word, bool last = false) {
  const auto end = last ? boxes.rfind(">" + word + "</word>") : boxes.find(">" + word + "</word>");
  if (end == std::string::npos) return {};
  const auto start = boxes.rfind("<word", end);
  const std::string tag = boxes.substr(start, end - start);
  const auto attribute = [&tag](const std::string& name) {
    return std::stod(tag.substr(tag.find(name + "=\"") + name.size() + 2));
  };
  return {attribute("xMin"), attribute("xMax"), attribute("yMin"), attribute("yMax")};
}
inline std::string pdfPageBoxes(const std::filesystem::path& pdf, int page) {
  const std::string n = std::to_string(page);
  return commandOutput("pdftotext -bbox -f " + n + " -l " + n + " '" + pdf.string() + "' - 2>&1");
}

}  // namespace slate::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The printer stream captured in memory and cut into lines, for the tests
// of the printed worksheets.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/printer.h"
#include "common/platform/printer_backend.h"

namespace slate::test {

class CapturedPrinter {
 public:
  CapturedPrinter()
      : printer([this] {
          auto backend = std::make_unique<Backend>(bytes);
          return std::unique_ptr<PrinterBackend>(std::move(backend));
        }) {}

  std::string bytes;
  Printer printer;

 private:
  class Backend final : public PrinterBackend {
   public:
    explicit Backend(std::string& sink) : sink_(sink) {}
    void write(std::string_view data) override { sink_.append(data); }
    void endJob() override {}

   private:
    std::string& sink_;
  };
};

// The lines of a stream that ends every line in CR LF; the wide-print
// characters are removed, so a character's index is its printer column - 1.
inline std::vector<std::string> plainLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else if (bytes[i] != '\x0e') {
      line += bytes[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Cuts a stream into pages at each form feed line.
inline std::vector<std::vector<std::string>> pages(std::string_view bytes) {
  std::vector<std::vector<std::string>> result(1);
  for (const auto& line : plainLines(bytes)) {
    if (line == std::string(1, '\f')) {
      result.emplace_back();
    } else {
      result.back().push_back(line);
    }
  }
  if (result.back().empty()) result.pop_back();
  return result;
}

}  // namespace slate::test

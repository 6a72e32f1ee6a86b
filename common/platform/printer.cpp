// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/printer.h"

#include <iostream>
#include <string>

#include "common/platform/errors.h"
#include "common/platform/number_format.h"
#include "common/platform/printer_backend.h"
#include "common/text/error_text.h"

namespace slate {

namespace {
constexpr int kTabStop_columns = 8;
}

Printer::Printer(BackendFactory factory) : factory_(std::move(factory)) {}

Printer::~Printer() {
  // A program that ends without waiting again still gets its last job out.
  try {
    endJob();
  } catch (const PlatformError& error) {
    std::cerr << oneLine(error.what()) << '\n';
  }
}

void Printer::print(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char c : text) {
    if (c == '\t') {
      // Stops are at columns 1, 9, 17 and so on: column 3 goes to 9, and 9 goes on to 17, so a tab
      // gives at least one blank.
      const int stop = ((column_ - 1) / kTabStop_columns + 1) * kTabStop_columns + 1;
      bytes.append(static_cast<std::size_t>(stop - column_), ' ');
      column_ = stop;
    } else if (c == '\r') {
      bytes += c;
      column_ = 1;
    } else {
      bytes += c;
      // Control characters (wide print, form feed, ...) move no print head.
      if (static_cast<unsigned char>(c) >= 32) ++column_;
    }
  }
  emit(bytes);
}

void Printer::printLine(std::string_view text) {
  print(text);
  emit("\r\n");
  column_ = 1;
}

void Printer::printNumber(double value) {
  print(numberText(value) + " ");
}

void Printer::printFormatted(std::string_view pattern, double value) {
  print(formatNumber(pattern, value));
}

void Printer::tab(int column) {
  if (column < 1) column = 1;
  if (column_ > column) printLine();
  spaces(column - column_);
}

void Printer::spaces(int count) {
  if (count <= 0) return;
  emit(std::string(static_cast<std::size_t>(count), ' '));
  column_ += count;
}

void Printer::endJob() {
  if (!jobOpen_ || !backend_) return;
  // Cleared before the call, so a job whose end throws is not ended again by the destructor.
  jobOpen_ = false;
  backend_->endJob();
}

void Printer::emit(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!backend_) {
    backend_ = factory_();
    if (!backend_) throw PlatformError("no printer is available");
  }
  jobOpen_ = true;
  backend_->write(bytes);
}

}  // namespace slate

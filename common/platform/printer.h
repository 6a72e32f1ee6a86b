// SPDX-License-Identifier: GPL-3.0-or-later
// The line printer as the programs use it: print, tab to a column, blanks,
// line ends. Tabs become blanks here; characters 12 and 14 take no column.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace slate {

class PrinterBackend;

inline constexpr char kWidePrint = 14;
inline constexpr char kFormFeed = 12;

class Printer {
 public:
  // The backend is made on the first byte printed, so a program that never
  // prints needs no printer.
  using BackendFactory = std::function<std::unique_ptr<PrinterBackend>()>;
  explicit Printer(BackendFactory factory);
  ~Printer();

  void print(std::string_view text);           // stays on the line
  void printLine(std::string_view text = {});  // text, then CR LF
  void printNumber(double value);              // sign place, digits, a blank
  void printFormatted(std::string_view pattern, double value);
  void tab(int column);  // blanks up to column; past it, on the next line
  void spaces(int count);
  int column() const { return column_; }  // 1 for the first character of a line

  // Ends the current job, if anything was printed since the last one.
  void endJob();

 private:
  void emit(std::string_view bytes);

  BackendFactory factory_;
  std::unique_ptr<PrinterBackend> backend_;
  bool jobOpen_ = false;
  int column_ = 1;
};

}  // namespace slate

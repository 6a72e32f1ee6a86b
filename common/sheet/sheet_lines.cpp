// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/sheet/sheet_lines.h"

#include <string>

#include "common/platform/printer.h"

namespace slate {

void wide(Printer& printer) {
  printer.print(std::string(1, kWidePrint));
}

void printWideLine(Printer& printer, std::string_view text) {
  // Sent first, because the character widens only what follows it on the line.
  wide(printer);
  printer.printLine(text);
}

void lineEnds(Printer& printer, int count) {
  for (int i = 0; i < count; ++i) printer.printLine();
}

void endPage(Printer& printer) {
  printer.printLine(std::string(1, kFormFeed));
}

void printNameLine(Printer& printer, std::string_view date) {
  printWideLine(printer, "Name_______________    (" + std::string(date) + ")");
}

void printWorksheetHeading(Printer& printer, std::string_view heading, std::string_view date) {
  printWideLine(printer, heading);
  lineEnds(printer, 1);
  printNameLine(printer, date);
  lineEnds(printer, 3);
}

}  // namespace slate

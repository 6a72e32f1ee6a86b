// SPDX-License-Identifier: GPL-3.0-or-later
// The four printed documents: the addition and subtraction worksheets and
// their answer sheets, line by line on the printer stream.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace slate {

class Printer;
class FactTable;
struct Fact;

class FactSheets {
 public:
  // answerFormat is the number picture of every field; date heads each page.
  FactSheets(Printer& printer, const FactTable& facts, std::string answerFormat, std::string date);

  void printAdditionWorksheet();
  void printAdditionAnswers();
  void printSubtractionWorksheet();
  void printSubtractionAnswers();

 private:
  void printDateLine();
  void tabTo(int printColumn);
  void printField(int value);
  // An answer sheet: its heading, the date, then one answer line and one
  // empty line for each row of problems, the answers tabbed to the columns.
  void printAnswerSheet(std::string_view heading, int rows, std::span<const int> columns,
                        int (*answer)(const Fact&));

  Printer& printer_;
  const FactTable& facts_;
  std::string answerFormat_;
  std::string date_;
};

}  // namespace slate

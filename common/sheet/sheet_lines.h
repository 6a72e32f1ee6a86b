// SPDX-License-Identifier: GPL-3.0-or-later
// The lines every printed worksheet is made of besides its problems: wide
// print, empty lines, the end of a page and the heading with the pupil's
// name line.
#pragma once

#include <string_view>

namespace slate {

class Printer;

// Character 14: the rest of the line in wide print.
void wide(Printer& printer);
void printWideLine(Printer& printer, std::string_view text);
void lineEnds(Printer& printer, int count);
// A form feed on a line of its own.
void endPage(Printer& printer);
// "Name" and a line to write it on, then the date in parentheses, wide.
void printNameLine(Printer& printer, std::string_view date);
// A worksheet's top: the heading wide, an empty line, the name line and
// three empty lines.
void printWorksheetHeading(Printer& printer, std::string_view heading, std::string_view date);

}  // namespace slate

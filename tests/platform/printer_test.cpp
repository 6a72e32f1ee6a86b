// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/printer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/errors.h"
#include "common/platform/printer_backend.h"
#include "support/fake_host.h"

namespace slate {
namespace {

// What the printer sent, and how often it made a backend and ended a job.
struct PrinterLog {
  std::string bytes;
  int backendsMade = 0;
  int jobsEnded = 0;
};

class RecordingBackend : public PrinterBackend {
 public:
  explicit RecordingBackend(PrinterLog& log) : log_(log) {}
  void write(std::string_view bytes) override { log_.bytes += bytes; }
  void endJob() override { ++log_.jobsEnded; }

 private:
  PrinterLog& log_;
};

Printer::BackendFactory recordInto(PrinterLog& log) {
  return [&log] {
    ++log.backendsMade;
    return std::make_unique<RecordingBackend>(log);
  };
}

struct StreamCase {
  const char* name;
  std::function<void(Printer&)> run;
  std::string bytes;
  // Where the next character goes, counted from 1: after "ab" it is 3.
  int column;
};

class PrinterStream : public testing::TestWithParam<StreamCase> {};

TEST_P(PrinterStream, EmitsBytesAndTracksColumn) {
  const StreamCase& c = GetParam();
  PrinterLog log;
  Printer printer(recordInto(log));
  c.run(printer);
  EXPECT_EQ(log.bytes, c.bytes);
  EXPECT_EQ(printer.column(), c.column);
}

// Tab stops are 8 apart, at columns 9 and 17. After "a" the column is 2, so a tab character sends
// 7 blanks; on column 9 it sends 8 and reaches 17. The tab method goes to a given column instead,
// on the next line if that column is already past.
const StreamCase kStreamCases[] = {
    {"PlainText", [](Printer& p) { p.print("ab"); }, "ab", 3},
    {"TabToNextStop", [](Printer& p) { p.print("a\tb"); }, "a       b", 10},
    {"TabAtLineStart", [](Printer& p) { p.print("\t"); }, "        ", 9},
    {"TabOneBeforeStop", [](Printer& p) { p.print("1234567\t"); }, "1234567 ", 9},
    {"TabOnStopGoesToNext", [](Printer& p) { p.print("12345678\t"); }, "12345678        ", 17},
    {"ControlsTakeNoColumn",
     [](Printer& p) {
       // The literal is split because a hex escape takes in every hex digit that follows, and a
       // and b are such digits.
       p.print(
           "\x0e"
           "ab\x0c");
     },
     "\x0e"
     "ab\x0c",
     3},
    {"WideThenTab",
     [](Printer& p) {
       p.print("\x0e");
       p.tab(3);
     },
     "\x0e  ", 3},
    {"FormFeedKeepsColumn",
     [](Printer& p) {
       p.print("abc\x0c");
       p.tab(6);
     },
     "abc\x0c  ", 6},
    {"LineEndIsCrLf", [](Printer& p) { p.printLine("ab"); }, "ab\r\n", 1},
    {"EmptyLine", [](Printer& p) { p.printLine(); }, "\r\n", 1},
    {"TabPadsToColumn",
     [](Printer& p) {
       p.print("ab");
       p.tab(6);
     },
     "ab   ", 6},
    {"TabAtColumnDoesNothing",
     [](Printer& p) {
       p.print("abcde");
       p.tab(6);
     },
     "abcde", 6},
    {"TabPastColumnGoesOnNextLine",
     [](Printer& p) {
       p.print("abcdef");
       p.tab(3);
     },
     "abcdef\r\n  ", 3},
    {"TabToFirstColumnPastIt",
     [](Printer& p) {
       p.print("a");
       p.tab(1);
     },
     "a\r\n", 1},
    {"TabAfterLineEnd",
     [](Printer& p) {
       p.printLine("abcdef");
       p.tab(4);
     },
     "abcdef\r\n   ", 4},
    {"Spaces",
     [](Printer& p) {
       p.print("a");
       p.spaces(3);
     },
     "a   ", 5},
    {"NoSpaces", [](Printer& p) { p.spaces(0); }, "", 1},
    {"Number", [](Printer& p) { p.printNumber(42); }, " 42 ", 5},
    {"NegativeNumber", [](Printer& p) { p.printNumber(-3); }, "-3 ", 4},
    {"Formatted", [](Printer& p) { p.printFormatted("##", 5); }, " 5", 3},
    {"FormattedWithComma", [](Printer& p) { p.printFormatted("#,####", 19998); }, "19,998", 7},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrinterStream, testing::ValuesIn(kStreamCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(PrinterBackendUse, IsMadeOnTheFirstByteOnly) {
  PrinterLog log;
  {
    Printer printer(recordInto(log));
    // None of these calls yields a byte, so the factory must not run, not even for the end of a
    // job.
    printer.print("");
    printer.spaces(0);
    printer.endJob();
    EXPECT_EQ(log.backendsMade, 0);

    printer.print("a");
    printer.printLine("b");
    printer.endJob();
    // Printing after the end of a job goes on with the same backend.
    printer.print("c");
    EXPECT_EQ(log.backendsMade, 1);
  }
  EXPECT_EQ(log.bytes, "ab\r\nc");
}

TEST(PrinterBackendUse, EndsAJobOnlyAfterSomethingWasPrinted) {
  PrinterLog log;
  Printer printer(recordInto(log));
  printer.endJob();
  EXPECT_EQ(log.jobsEnded, 0);

  printer.printLine("sheet one");
  printer.endJob();
  // The second call finds no open job and must not end one again.
  printer.endJob();
  EXPECT_EQ(log.jobsEnded, 1);

  printer.print("sheet two");
  printer.endJob();
  EXPECT_EQ(log.jobsEnded, 2);
}

TEST(PrinterBackendUse, AnOpenJobIsEndedWhenThePrinterGoes) {
  PrinterLog log;
  {
    Printer printer(recordInto(log));
    printer.print("last words");
  }
  // The inner block has destroyed the printer by now, without a call to endJob.
  EXPECT_EQ(log.jobsEnded, 1);
}

TEST(PrinterBackendUse, AFailingFactoryFailsThePrintAndNotBefore) {
  int attempts = 0;
  // The return type is spelled out because a body that only throws would be deduced as void.
  Printer printer([&attempts]() -> std::unique_ptr<PrinterBackend> {
    ++attempts;
    throw PlatformError("no printer is set");
  });
  printer.endJob();
  EXPECT_EQ(attempts, 0);
  EXPECT_THROW(printer.print("x"), PlatformError);
  EXPECT_EQ(attempts, 1);
}

// A sheet is sent as soon as the program waits for the user again: a queue
// must not hold a worksheet back until the program ends.
TEST(PrinterBackendUse, AJobEndsWhenTheProgramWaitsForAKey) {
  PrinterLog log;
  test::FakeHost host;
  host.addKey("a");
  host.addKey("b", 5);
  SharedState state;
  Platform platform(host, state, recordInto(log));

  // The test makes no call to endJob. "a" is there already, so the first read returns with the job
  // still open; "b" makes the second read wait, and that ends the job.
  platform.printer.printLine("sheet");
  EXPECT_EQ(platform.keyboard.waitForKey(), "a");  // waiting, not waited: the job goes on
  EXPECT_EQ(log.jobsEnded, 0);
  EXPECT_EQ(platform.keyboard.waitForKey(), "b");
  EXPECT_EQ(log.jobsEnded, 1);
  EXPECT_EQ(log.bytes, "sheet\r\n");
}

}  // namespace
}  // namespace slate

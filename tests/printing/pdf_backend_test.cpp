#include "common/printing/pdf_backend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "common/platform/errors.h"
#include "common/platform/printer.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  char chunk[4096];
  while (pipe && fgets(chunk, sizeof chunk, pipe.get())) output += chunk;
  return output;
}

int pageCount(const fs::path& pdf) {
  const std::string info = run("pdfinfo '" + pdf.string() + "' 2>&1");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The page's text in reading order, each run of blanks as one (wide blanks
// come out as several).
std::string pageText(const fs::path& pdf, int page) {
  const std::string n = std::to_string(page);
  const std::string text =
      run("pdftotext -layout -f " + n + " -l " + n + " '" + pdf.string() + "' - 2>&1");
  std::string squeezed;
  for (const char c : text) {
    if (c == ' ' && !squeezed.empty() && squeezed.back() == ' ') continue;
    squeezed += c;
  }
  return squeezed;
}

std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class PdfBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    if (run("command -v pdfinfo pdftotext").empty()) GTEST_SKIP() << "poppler-utils missing";
  }
  Printer printerInto(const fs::path& folder) {
    return Printer([folder] { return makePrinterBackend("pdf:" + folder.string()); });
  }

  test::ScratchFolder scratch_;
  fs::path folder_ = scratch_.path() / "sheets";  // made by the first job
};

TEST_F(PdfBackendTest, EachJobIsItsOwnFileWithItsPagesAndText) {
  Printer printer = printerInto(folder_);
  printer.print("\x0e");
  printer.printLine("SUBTRACTION WORKSHEET - 2 Digit Numbers)");
  printer.printLine();
  printer.print("\x0e");
  printer.tab(3);
  printer.printFormatted("#,#", 17);
  printer.printLine();
  printer.printLine("\x0c");
  printer.printLine("SUBTRACTION WORKSHEET - ( 2 Digit Numbers)");
  printer.printLine("\x0c");
  printer.endJob();
  printer.printLine("second job");
  printer.endJob();

  EXPECT_EQ(filesIn(folder_), (std::set<std::string>{"job-0001.pdf", "job-0002.pdf"}));
  EXPECT_EQ(pageCount(folder_ / "job-0001.pdf"), 2);
  EXPECT_EQ(pageCount(folder_ / "job-0002.pdf"), 1);
  const std::string first = pageText(folder_ / "job-0001.pdf", 1);
  EXPECT_NE(first.find("SUBTRACTION WORKSHEET - 2 Digit Numbers)"), std::string::npos) << first;
  EXPECT_NE(first.find("17"), std::string::npos) << first;
  const std::string second = pageText(folder_ / "job-0001.pdf", 2);
  EXPECT_NE(second.find("( 2 Digit Numbers)"), std::string::npos) << second;
  EXPECT_NE(pageText(folder_ / "job-0002.pdf", 1).find("second job"), std::string::npos);
}

TEST_F(PdfBackendTest, NumbersGoOnFromTheFilesAlreadyThere) {
  fs::create_directories(folder_);
  for (const char* name : {"job-0007.pdf", "job-12.txt", "notes.pdf"}) {
    std::ofstream(folder_ / name) << "keep";
  }
  Printer printer = printerInto(folder_);
  printer.printLine("x");
  printer.endJob();
  EXPECT_EQ(filesIn(folder_),
            (std::set<std::string>{"job-0007.pdf", "job-0008.pdf", "job-12.txt", "notes.pdf"}));
  std::ifstream kept(folder_ / "job-0007.pdf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
}

TEST_F(PdfBackendTest, WidePrintIsTwiceAsWideAndEightyColumnsFitThePage) {
  Printer printer = printerInto(folder_);
  printer.printLine("\x0eWWWWW");
  printer.printLine("NNNNN");
  printer.printLine(std::string(80, 'M'));
  printer.endJob();

  // One "word" box per line: xMin and xMax in points.
  const std::string boxes =
      run("pdftotext -bbox '" + (folder_ / "job-0001.pdf").string() + "' - 2>&1");
  const auto widthOf = [&boxes](const std::string& word, double* xMin = nullptr) {
    const auto end = boxes.find(">" + word + "</word>");
    if (end == std::string::npos) return -1.0;
    const auto start = boxes.rfind("<word", end);
    const std::string tag = boxes.substr(start, end - start);
    const auto attribute = [&tag](const char* name) {
      return std::stod(tag.substr(tag.find(name) + std::string(name).size() + 2));
    };
    if (xMin) *xMin = attribute("xMin");
    return attribute("xMax") - attribute("xMin");
  };
  const double wide = widthOf("WWWWW");
  const double normal = widthOf("NNNNN");
  ASSERT_GT(normal, 0) << boxes;
  EXPECT_NEAR(wide / normal, 2.0, 0.1);
  double left = 0;
  const double line = widthOf(std::string(80, 'M'), &left);
  EXPECT_GT(left, 20.0);
  EXPECT_LT(left + line, 595.28 - 20.0);
  EXPECT_NEAR(line / 80, normal / 5, 0.01);
}

TEST_F(PdfBackendTest, AFolderThatCannotBeMadeIsReported) {
  std::ofstream(scratch_.path() / "plain-file") << "";
  const fs::path folder = scratch_.path() / "plain-file" / "sheets";
  Printer printer = printerInto(folder);
  printer.printLine("x");
  try {
    printer.endJob();
    FAIL() << "no error";
  } catch (const PlatformError& error) {
    EXPECT_NE(std::string(error.what()).find("cannot make printer folder " + folder.string()),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace slate

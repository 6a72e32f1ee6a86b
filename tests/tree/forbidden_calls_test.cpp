// Program logic must not reach the wall clock, an unseeded random source or
// SDL: time, random numbers and the window come from the platform, so every
// run can be replayed. Only the hosts and the printer back-ends talk to the
// machine itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool isExempt(const fs::path& relative) {
  const std::string p = relative.generic_string();
  return p.starts_with("common/hosts/") || p.starts_with("common/printing/");
}

TEST(SourceTree, LogicUsesOnlyThePlatformForTimeRandomAndWindow) {
  const std::regex forbidden(
      R"(\bstd::rand\b|[^_\w]rand\s*\(|\bsrand\s*\(|[^_\w:.>]time\s*\(|std::time\b|system_clock|steady_clock|high_resolution_clock|\bSDL_\w+|<SDL)");
  const fs::path root = SLATE_SOURCE_DIR;
  std::vector<std::string> hits;
  for (const char* folder : {"common", "borrower", "quizzer", "gridpage", "factpage", "menu1"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const fs::path relative = fs::relative(entry.path(), root);
      if (isExempt(relative)) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        const auto comment = line.find("//");
        const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
        if (std::regex_search(code, forbidden)) {
          hits.push_back(relative.generic_string() + ":" + std::to_string(number) + ": " + line);
        }
      }
    }
  }
  std::ostringstream report;
  for (const auto& hit : hits) report << hit << "\n";
  EXPECT_TRUE(hits.empty()) << report.str();
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The score file reader. Any file contents and any pupil as the launcher
// lets one sign in (a tag of up to 15 and a name of 1 to 7 printable
// characters, no blank at either end): the read pass loads counts a program can show (0 to 99, a
// status of 1 to 3), leaves every record before the pupil's as it was, and a
// second read pass finds the same record instead of appending another.
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "common/drill/score_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_folder.h"

namespace {

std::string printable(std::string_view bytes, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size() && text.size() < length; ++i) {
    text += static_cast<char>(32 + static_cast<unsigned char>(bytes[i]) % 95);
  }
  return text;
}

// As the launcher hands a text on: no blank at either end.
std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const FuzzFolder& folder() {
  static const FuzzFolder made("scores", slate::kScoreFileName);
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t tagLength = static_cast<unsigned char>(bytes[0]) % (slate::kScoreTagLength + 1);
  const std::size_t nameLength = 1 + static_cast<unsigned char>(bytes[1]) % slate::kScoreNameLength;
  std::string_view rest = bytes.substr(2);
  const std::string typedTag = printable(rest, tagLength);
  rest.remove_prefix(typedTag.size());
  const std::string typedName = printable(rest, nameLength);
  rest.remove_prefix(typedName.size());
  const std::string tag = trimmed(typedTag);
  const std::string name = trimmed(typedName);
  if (name.empty()) return 0;

  const std::string path = folder().file();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << rest;

  slate::ScoreFile scores(folder().path());
  auto state = std::make_unique<slate::SharedState>();
  try {
    scores.readScores(*state, tag, name);
  } catch (const slate::ScoreFileError& error) {
    FUZZ_CHECK(!error.reason.empty());
    return 0;
  }
  FUZZ_CHECK(scores.recordNumber >= 1);
  for (int slot = slate::kFirstSlot; slot <= slate::kLastSlot; ++slot) {
    for (int kind = slate::kFirstKind; kind <= slate::kLastKind; ++kind) {
      const auto& results = state->resultsTable;
      FUZZ_CHECK(results[slate::kItemTried][kind][slot] >= 0);
      FUZZ_CHECK(results[slate::kItemTried][kind][slot] <= 99);
      FUZZ_CHECK(results[slate::kItemRight][kind][slot] >= 0);
      FUZZ_CHECK(results[slate::kItemRight][kind][slot] <= 99);
      const int status = results[slate::kItemStatus][kind][slot];
      FUZZ_CHECK(status >= 1 && status <= 3);
    }
  }
  const std::string after = contents(path);
  const std::size_t before =
      static_cast<std::size_t>(scores.recordNumber - 1) * slate::kScoreRecordLength;
  FUZZ_CHECK(after.size() >= before && after.compare(0, before, rest.substr(0, before)) == 0);

  slate::ScoreFile again(folder().path());
  auto second = std::make_unique<slate::SharedState>();
  again.readScores(*second, tag, name);
  FUZZ_CHECK(again.recordNumber == scores.recordNumber);
  FUZZ_CHECK(contents(path) == after);
  return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The history's reader. Any file: each line is an entry, a header line or
// said to be damaged, by its number, in order; every entry written again is
// a line that reads back as the same entry; and an entry appended after
// whatever the file holds is read back as the last one, the lines before it
// read as they were.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "common/history/history_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_folder.h"

namespace {

const FuzzFolder& folder() {
  static const FuzzFolder made("history", slate::kHistoryFileName);
  return made;
}

struct Seen {
  long lines = 0;
  long entries = 0;
  long damaged = 0;
  long last = 0;
  slate::HistoryEntry lastEntry;
};

Seen readAll(const slate::HistoryFile& file) {
  Seen seen;
  const auto reading = file.forEachEntry(
      [&](long line, const slate::HistoryEntry& entry) {
        FUZZ_CHECK(line > seen.last);
        seen.last = line;
        ++seen.entries;
        seen.lastEntry = entry;
        const std::string again = slate::historyLine(entry);
        FUZZ_CHECK(again.ends_with('\n') && std::count(again.begin(), again.end(), '\n') == 1);
        std::string fault;
        const auto back =
            slate::parseHistoryLine(std::string_view(again).substr(0, again.size() - 1), fault);
        FUZZ_CHECK(back && *back == entry);
      },
      [&](long line, const std::string& fault) {
        FUZZ_CHECK(line > seen.last && !fault.empty());
        seen.last = line;
        ++seen.damaged;
      });
  FUZZ_CHECK(reading);
  FUZZ_CHECK(reading->entries == seen.entries && reading->damaged == seen.damaged);
  FUZZ_CHECK(seen.last <= reading->lines);
  seen.lines = reading->lines;
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const slate::HistoryFile file(folder().path());
  std::ofstream(file.path(), std::ios::binary | std::ios::trunc) << bytes;

  const Seen before = readAll(file);
  const long lineEnds = std::count(bytes.begin(), bytes.end(), '\n');
  FUZZ_CHECK(before.lines == lineEnds + (!bytes.empty() && !bytes.ends_with('\n')));

  slate::HistoryEntry entry;
  entry.ended = {2026, 12, 20, 10, 0, 4};
  entry.className = "4B";
  // Printable text from the file's last bytes (its first are the version
  // line's): backslashes and formula signs included.
  for (std::size_t i = size - std::min<std::size_t>(size, 12); i < size; ++i) {
    entry.name += static_cast<char>(32 + static_cast<unsigned char>(bytes[i]) % 95);
  }
  entry.program = slate::ProgramId::Quizzer;
  entry.option = 4;
  entry.right = 1;
  entry.tried = 1;
  entry.problems = {{12, 8, {"4"}, true}};
  slate::HistoryFile writer(folder().path());
  try {
    writer.append(entry);
  } catch (const slate::HistoryFileError& error) {
    // Only a file that is no history is refused.
    FUZZ_CHECK(!bytes.empty() && !error.reason.empty());
    return 0;
  }
  const Seen after = readAll(file);
  FUZZ_CHECK(after.lastEntry.name == entry.name && after.last == after.lines);
  FUZZ_CHECK(after.entries == before.entries + 1);
  return 0;
}

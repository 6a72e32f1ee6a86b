// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_folder/folder_merge.h"

#include <algorithm>
#include <unordered_set>

#include "common/profile/program_facts.h"
#include "common/text/code_page.h"
#include "common/text/utf8.h"

namespace slate {

namespace {

constexpr std::size_t kRecord = kScoreRecordLength;
constexpr std::size_t kCountsAt = kScoreTagLength + kScoreNameLength;

// The code page bytes of a name given in UTF-8; nothing when a character has
// no byte there.
std::optional<std::string> everyCharacterInCodePage(std::string_view utf8) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Character character = utf8CharacterAt(utf8, at);
    if (character.length == 0) return std::nullopt;
    const auto byte = codePageByte(utf8.substr(at, character.length));
    if (!byte) return std::nullopt;
    bytes += *byte;
    at += character.length;
  }
  return bytes;
}

bool isNameByte(unsigned char byte) {
  return (byte >= 0x20 && byte < 0x7F) || isCodePageLetter(byte);
}

bool isCountByte(unsigned char byte) {
  return byte == ' ' || (byte >= '0' && byte <= '9');
}

bool isHole(std::string_view record) {
  return std::all_of(record.begin(), record.end(), [](char c) { return c == '\0'; });
}

std::string_view stripped(std::string_view field) {
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return field;
}

std::string hexByte(unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {'0', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
}

// Each line of bytes without its line end (a CR before it dropped too).
template <typename Each>
void forEachLine(std::string_view bytes, Each each) {
  std::size_t number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    each(++number, line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
}

std::string_view lastField(std::string_view line) {
  const std::size_t tab = line.rfind('\t');
  return tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
}

bool isHeaderLine(std::string_view line) {
  return line.empty() || line == kHistoryHeaderRow || historyVersionOf(line).has_value();
}

// The history ready for more lines: made when empty, ended with a line end.
std::string openHistory(std::string_view history) {
  std::string bytes(history);
  if (bytes.empty()) {
    bytes = std::string(kHistoryVersionLine) + "\n" + std::string(kHistoryHeaderRow) + "\n";
  } else if (bytes.back() != '\n') {
    bytes += '\n';
  }
  return bytes;
}

bool samePupilsDrill(const HistoryEntry& a, const HistoryEntry& b) {
  return a.className == b.className && a.name == b.name && a.program == b.program &&
         a.option == b.option;
}

}  // namespace

std::optional<ScoreUpdate> scoreUpdateOf(const HistoryEntry& entry) {
  const ProgramFacts* facts = findProgramFacts(entry.program);
  if (facts == nullptr || !entry.tried || !entry.right) return std::nullopt;
  const ScoredOption* scored = facts->scored(entry.option);
  if (scored == nullptr) return std::nullopt;
  auto tag = everyCharacterInCodePage(entry.className);
  auto name = everyCharacterInCodePage(entry.name);
  if (!tag || !name) return std::nullopt;
  // A record finds its pupil by the fields as stored: a longer name, or one
  // ending in a blank, would never be found again and be added at each send;
  // a control character would make the file no score file.
  const auto fits = [](const std::string& text, int length) {
    return text.size() <= static_cast<std::size_t>(length) && !text.ends_with(' ') &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return isNameByte(static_cast<unsigned char>(c)); });
  };
  if (!fits(*tag, kScoreTagLength) || !fits(*name, kScoreNameLength)) return std::nullopt;
  return ScoreUpdate{
      std::move(*tag), std::move(*name), {facts->slot, scored->kind}, *entry.tried, *entry.right};
}

std::string scoreFileFault(std::string_view bytes) {
  if (bytes.size() % kRecord != 0) {
    return "it is " + std::to_string(bytes.size()) +
           " bytes long, not a whole number of 54-byte records";
  }
  for (std::size_t start = 0; start < bytes.size(); start += kRecord) {
    const std::string_view record = bytes.substr(start, kRecord);
    if (isHole(record)) continue;
    for (std::size_t i = 0; i < kRecord; ++i) {
      const auto byte = static_cast<unsigned char>(record[i]);
      if (i < kCountsAt ? isNameByte(byte) : isCountByte(byte)) continue;
      return "record " + std::to_string(start / kRecord + 1) + " holds " + hexByte(byte) +
             (i < kCountsAt ? " in its name" : " in its counts") + ", which a score file never has";
    }
  }
  return {};
}

std::string withScoreUpdate(std::string_view scores, const ScoreUpdate& update) {
  std::string bytes(scores);
  const long number = findScoreRecord(bytes, update.tag, update.name);
  ResultsTable results{};
  if (number > 0) {
    const std::size_t at = static_cast<std::size_t>(number - 1) * kRecord;
    std::string record = bytes.substr(at, kRecord);
    record.resize(kRecord, ' ');
    loadCounts(std::string_view(record).substr(kCountsAt), results);
  }
  results[kItemTried][update.group.kind][update.group.slot] =
      static_cast<std::int16_t>(update.tried);
  results[kItemRight][update.group.kind][update.group.slot] =
      static_cast<std::int16_t>(update.right);
  const std::string record = scoreRecord(update.tag, update.name, countsText(results));
  if (number > 0) {
    const std::size_t at = static_cast<std::size_t>(number - 1) * kRecord;
    bytes.replace(at, std::min(kRecord, bytes.size() - at), record);
  } else {
    // A last record cut short is made whole before the new one goes on.
    bytes.resize((bytes.size() + kRecord - 1) / kRecord * kRecord, ' ');
    bytes += record;
  }
  return bytes;
}

std::string mergeScoreFiles(std::string_view base, std::string_view incoming,
                            RecordCounts& counts) {
  std::string bytes(base);
  for (std::size_t start = 0; start < incoming.size(); start += kRecord) {
    std::string record(incoming.substr(start, kRecord));
    record.resize(kRecord, ' ');
    if (isHole(record)) continue;
    const std::string_view view(record);
    const long number = findScoreRecord(bytes, stripped(view.substr(0, kScoreTagLength)),
                                        stripped(view.substr(kScoreTagLength, kScoreNameLength)));
    if (number == 0) {
      bytes.resize((bytes.size() + kRecord - 1) / kRecord * kRecord, ' ');
      bytes += record;
      ++counts.added;
      continue;
    }
    const std::size_t at = static_cast<std::size_t>(number - 1) * kRecord;
    if (bytes.compare(at, kRecord, record) == 0) {
      ++counts.unchanged;
    } else {
      bytes.replace(at, std::min(kRecord, bytes.size() - at), record);
      ++counts.updated;
    }
  }
  return bytes;
}

std::string historyFault(std::string_view bytes) {
  if (bytes.empty()) return {};
  std::string_view first = bytes.substr(0, bytes.find('\n'));
  if (first.ends_with('\r')) first.remove_suffix(1);
  if (historyVersionOf(first)) return {};
  return "it does not begin with \"" + std::string(kHistoryVersionLine) + "\"";
}

std::vector<std::string> historyIds(std::string_view history) {
  std::vector<std::string> ids;
  forEachLine(history, [&](std::size_t, std::string_view line) {
    if (isHeaderLine(line)) return;
    const std::string_view id = lastField(line);
    if (!id.empty()) ids.emplace_back(id);
  });
  return ids;
}

std::string mergeHistories(std::string_view base, std::string_view incoming, EntryCounts& counts) {
  const std::vector<std::string> baseIds = historyIds(base);
  std::unordered_set<std::string> known(baseIds.begin(), baseIds.end());
  std::string bytes = openHistory(base);
  forEachLine(incoming, [&](std::size_t, std::string_view line) {
    if (isHeaderLine(line)) return;
    std::string fault;
    const auto entry = parseHistoryLine(line, fault);
    if (!entry) {
      ++counts.damaged;
      return;
    }
    if (!known.insert(entry->id).second) {
      ++counts.present;
      return;
    }
    bytes += historyLine(*entry);
    ++counts.added;
  });
  return bytes;
}

std::string withLatestDrills(std::string_view scores, std::string_view history) {
  struct Latest {
    LocalTime ended;
    ScoreUpdate update;
  };
  std::vector<Latest> latest;
  forEachLine(history, [&](std::size_t, std::string_view line) {
    if (isHeaderLine(line)) return;
    std::string fault;
    const auto entry = parseHistoryLine(line, fault);
    if (!entry) return;
    const auto update = scoreUpdateOf(*entry);
    if (!update) return;
    for (Latest& known : latest) {
      const ScoreUpdate& was = known.update;
      if (was.tag == update->tag && was.name == update->name &&
          was.group.slot == update->group.slot && was.group.kind == update->group.kind) {
        if (!(entry->ended < known.ended)) known = {entry->ended, *update};
        return;
      }
    }
    latest.push_back({entry->ended, *update});
  });
  std::string bytes(scores);
  for (const Latest& known : latest) bytes = withScoreUpdate(bytes, known.update);
  return bytes;
}

DrillMerge mergeDrill(std::string_view scores, std::string_view history,
                      const HistoryEntry& entry) {
  DrillMerge merge{std::string(scores), {}, false, false};
  const std::string id = entry.id.empty() ? historyId(entry) : entry.id;
  bool present = false;
  bool later = false;
  forEachLine(history, [&](std::size_t, std::string_view line) {
    if (isHeaderLine(line)) return;
    if (lastField(line) == id) {
      present = true;
      return;
    }
    std::string fault;
    const auto other = parseHistoryLine(line, fault);
    if (other && samePupilsDrill(*other, entry) && entry.ended < other->ended) later = true;
  });
  merge.history = std::string(history);
  if (!present) {
    merge.history = openHistory(history);
    HistoryEntry kept = entry;
    kept.id = id;
    merge.history += historyLine(kept);
    merge.added = true;
  }
  if (const auto update = scoreUpdateOf(entry); update && !later) {
    merge.scores = withScoreUpdate(scores, *update);
    merge.scoresChanged = merge.scores != scores;
  }
  return merge;
}

}  // namespace slate

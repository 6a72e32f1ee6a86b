// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder's merge rules (common/class_folder/folder_merge.h) for
// the page's JavaScript: the page keeps its copy of the two files, and the
// class folder's on its server, by these and no rules of its own.
//
// Each call takes byte arguments (pointer and length, in the module's
// memory) and leaves its answer as a list of byte strings, read with
// slate_answer_count / slate_answer_data / slate_answer_size until the next
// call (web/page/page-storage.js wraps them).
#include <emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/class_folder/folder_merge.h"
#include "common/history/history_entry.h"

namespace {

std::vector<std::string>& answer() {
  static std::vector<std::string> parts;
  return parts;
}

std::string_view bytes(const char* data, int size) {
  return size > 0 ? std::string_view(data, static_cast<std::size_t>(size)) : std::string_view();
}

void answerWith(std::vector<std::string> parts) {
  answer() = std::move(parts);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int slate_answer_count() {
  return static_cast<int>(answer().size());
}

EMSCRIPTEN_KEEPALIVE const char* slate_answer_data(int part) {
  return answer().at(static_cast<std::size_t>(part)).data();
}

EMSCRIPTEN_KEEPALIVE int slate_answer_size(int part) {
  return static_cast<int>(answer().at(static_cast<std::size_t>(part)).size());
}

// [fault, scores, history, added "1" or "0"]; a line that is no entry gives
// its fault and the copy as it was.
EMSCRIPTEN_KEEPALIVE void slate_merge_drill(const char* scores, int scoresSize, const char* history,
                                            int historySize, const char* line, int lineSize) {
  std::string fault;
  std::string_view text = bytes(line, lineSize);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  const auto entry = slate::parseHistoryLine(text, fault);
  if (!entry) {
    answerWith({"the drill's entry cannot be read: " + fault,
                std::string(bytes(scores, scoresSize)), std::string(bytes(history, historySize)),
                "0"});
    return;
  }
  slate::DrillMerge merge =
      slate::mergeDrill(bytes(scores, scoresSize), bytes(history, historySize), *entry);
  answerWith({"", std::move(merge.scores), std::move(merge.history), merge.added ? "1" : "0"});
}

// [fault]: "" for a score file.
EMSCRIPTEN_KEEPALIVE void slate_score_file_fault(const char* scores, int size) {
  answerWith({slate::scoreFileFault(bytes(scores, size))});
}

// [fault]: "" for a history.
EMSCRIPTEN_KEEPALIVE void slate_history_fault(const char* history, int size) {
  answerWith({slate::historyFault(bytes(history, size))});
}

// [merged, added, updated, unchanged]; both must be score files.
EMSCRIPTEN_KEEPALIVE void slate_merge_score_files(const char* base, int baseSize,
                                                  const char* incoming, int incomingSize) {
  slate::RecordCounts counts;
  std::string merged =
      slate::mergeScoreFiles(bytes(base, baseSize), bytes(incoming, incomingSize), counts);
  answerWith({std::move(merged), std::to_string(counts.added), std::to_string(counts.updated),
              std::to_string(counts.unchanged)});
}

// [merged, added, present, damaged]; both must be histories.
EMSCRIPTEN_KEEPALIVE void slate_merge_histories(const char* base, int baseSize,
                                                const char* incoming, int incomingSize) {
  slate::EntryCounts counts;
  std::string merged =
      slate::mergeHistories(bytes(base, baseSize), bytes(incoming, incomingSize), counts);
  answerWith({std::move(merged), std::to_string(counts.added), std::to_string(counts.present),
              std::to_string(counts.damaged)});
}

}  // extern "C"

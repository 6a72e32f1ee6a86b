// SPDX-License-Identifier: GPL-3.0-or-later
// Finding one program's part of a trace that runs through several programs.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "support/program_runner.h"

namespace slate::test {

// What one program did: its records, and the number of the snapshot taken
// with its first screen record.
struct ProgramPart {
  std::vector<TraceRecord> records;
  int firstSnapshot = 0;

  std::vector<TraceRecord> screens() const { return recordsOfKind(records, "screen"); }
  std::string snapshotName(int screenIndex) const {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", firstSnapshot + screenIndex);
    return name;
  }
};

// The records after the occurrence-th chain to program, up to and including
// the record that leaves it (the next chain or end).
inline ProgramPart partAfterChainTo(const std::vector<TraceRecord>& trace,
                                    const std::string& program, int occurrence = 1) {
  ProgramPart part;
  int screensBefore = 0;
  int seen = 0;
  std::size_t i = 0;
  for (; i < trace.size(); ++i) {
    if (trace[i].kind == "screen") ++screensBefore;
    if (trace[i].kind == "chain" && trace[i].argument == program && ++seen == occurrence) break;
  }
  part.firstSnapshot = screensBefore + 1;
  for (++i; i < trace.size(); ++i) {
    part.records.push_back(trace[i]);
    if (trace[i].kind == "chain" || trace[i].kind == "end") break;
  }
  return part;
}

// Key script tokens that type a text one character a token.
inline std::string typed(const std::string& text) {
  std::string script;
  for (char c : text) {
    script += c;
    script += ' ';
  }
  return script;
}

}  // namespace slate::test

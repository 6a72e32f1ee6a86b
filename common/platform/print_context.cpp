// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "common/platform/host.h"
#include "common/platform/printer_backend.h"
#include "common/text/error_text.h"

namespace slate {

PrintContext printContextFor(Host& host, std::string_view program) {
  PrintContext context;
  context.program = std::string(program);
  context.now = [&host] { return host.localTime(); };
  // What is said names paths and queues from outside: one safe line on
  // standard output and wherever the host shows it.
  context.say = [&host](const std::string& text) {
    const std::string line = oneLine(text);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    host.notice(line);
  };
  return context;
}

}  // namespace slate

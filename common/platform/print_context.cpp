#include <cstdio>

#include "common/platform/host.h"
#include "common/platform/printer_backend.h"

namespace slate {

PrintContext printContextFor(Host& host, std::string_view program) {
  PrintContext context;
  context.program = std::string(program);
  context.now = [&host] { return host.localTime(); };
  context.say = [&host](const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    host.notice(text);
  };
  return context;
}

}  // namespace slate

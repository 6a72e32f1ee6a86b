/*
 * Builds the factory that sets up a printer backend from the environment when called, and passes
 * the backend's messages to standard output and the host.
 */
#include "common/hosts/host_printer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/platform/host.h"
#include "common/printing/printer_backend.h"

namespace slate {

void sayToUser(Host& host, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  host.notice(text);
}

Printer::BackendFactory hostPrinterBackend(Host& host, std::string_view program) {
  // The name is copied, since the view's text may be gone by the time the factory runs; the host
  // is held by reference.
  return [&host, name = std::string(program)] {
    const auto environment = [](const char* variable) { return std::getenv(variable); };
    PrintSetup setup = printSetupFromEnvironment(name, environment);
    setup.now = [&host] { return host.localTime(); };
    setup.say = [&host](const std::string& text) { sayToUser(host, text); };
    const char* setting = std::getenv("SLATE_PRINTER");
    return makePrinterBackend(setting ? setting : "", std::move(setup));
  };
}

}  // namespace slate

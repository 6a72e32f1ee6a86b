// The page's module: menu1 and every program it chains to, then menu1 again
// once a key is pressed after the end. The page passes its test settings
// (--seed=N, --date=TEXT) as arguments.
#include <string>
#include <string_view>

#include "common/hosts/browser/browser_host.h"
#include "common/hosts/browser/browser_printer.h"
#include "common/hosts/browser/page_calls.h"
#include "common/runner/run_program.h"
#include "programs/programs.h"

namespace {

slate::web::BrowserSettings settingsFrom(int argc, char** argv) {
  slate::web::BrowserSettings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--seed=")) {
      settings.seed = static_cast<std::uint32_t>(std::stoul(std::string(argument.substr(7))));
    } else if (argument.starts_with("--date=")) {
      settings.date = std::string(argument.substr(7));
    }
  }
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace slate;
  const web::BrowserSettings settings = settingsFrom(argc, argv);
  const PrinterChoice printer{web::makeBrowserPrinter, "",
                              [](const char*) { return std::string(); }};
  for (;;) {
    web::BrowserHost host(settings);
    runChainInProcess(runnableProgram(ProgramId::Menu1), programFunction, host, printer);
    web::showNotice("slate has ended: press a key to start again", false);
    host.waitForAnyKey();
    web::showNotice("", false);
  }
}

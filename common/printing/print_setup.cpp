#include "common/printing/print_setup.h"

namespace slate {

PrintSetup printSetupFromEnvironment(std::string program, const EnvironmentLookup& environment) {
  PrintSetup setup;
  setup.program = std::move(program);
  setup.paper = choosePaper(environment("SLATE_PAPER"), environment("LC_ALL"),
                            environment("LC_PAPER"), environment("LANG"));
  setup.documentsFolder = documentsFolder(environment);
  return setup;
}

std::string fallbackPdfFolder(const PrintSetup& setup) {
  return setup.documentsFolder + "/slate";
}

}  // namespace slate

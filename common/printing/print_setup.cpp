#include "common/printing/print_setup.h"

namespace slate {

PrintSetup printSetupFromEnvironment(const PrintContext& context,
                                     const EnvironmentLookup& environment) {
  PrintSetup setup;
  setup.program = context.program;
  setup.now = context.now;
  setup.say = context.say;
  setup.paper = choosePaper(environment("SLATE_PAPER"), environment("LC_ALL"),
                            environment("LC_PAPER"), environment("LANG"));
  setup.documentsFolder = documentsFolder(environment);
  return setup;
}

std::string fallbackPdfFolder(const PrintSetup& setup) {
  // Only the path is built here; savePdfJob makes the folder when a printout is saved there.
  return setup.documentsFolder + "/slate";
}

}  // namespace slate

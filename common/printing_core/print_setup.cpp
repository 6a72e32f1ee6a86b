// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing_core/print_setup.h"

#include "common/settings/setting_reader.h"

namespace slate {

PrintSetup printSetupFromEnvironment(const PrintContext& context,
                                     const EnvironmentLookup& environment) {
  PrintSetup setup;
  setup.program = context.program;
  setup.now = context.now;
  setup.say = context.say;
  const std::string paper = SettingReader(environment).text(Setting::Paper);
  const std::string all = environment("LC_ALL");
  const std::string lcPaper = environment("LC_PAPER");
  const std::string lang = environment("LANG");
  // choosePaper takes unset as nullptr; an empty value counts as unset too.
  setup.paper = choosePaper(paper.c_str(), all.c_str(), lcPaper.c_str(), lang.c_str());
  setup.documentsFolder = documentsFolder(environment);
  return setup;
}

std::string fallbackPdfFolder(const PrintSetup& setup) {
  return setup.documentsFolder + "/slate";
}

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
#include "programs/in_process.h"

#include <exception>
#include <memory>
#include <string>

#include "common/printing/printing_module.h"
#include "common/runner/run_program.h"
#include "common/settings/setting_reader.h"
#include "common/state/shared_state.h"
#include "common/state/state_file.h"
#include "programs/programs.h"

namespace slate {

int runInProcess(ProgramId first, const SettingLookup& settings) {
  auto state = std::make_unique<SharedState>();
  return runInProcess(first, settings, *state);
}

int runInProcess(ProgramId first, const SettingLookup& settings, SharedState& state) {
  const RunnableProgram program = runnableProgram(first);
  const std::string_view name = program.name;
  try {
    HeadlessOptions options = headlessOptionsFrom(name, settings);
    options.chainInProcess = true;
    HeadlessHost host(std::move(options));

    fillMenuDefaults(state);
    SettingReader reader(settings);
    if (const std::string path = reader.text(Setting::State); !path.empty()) {
      std::string problem;
      if (!readStateFile(path, state, problem)) {
        reportLine(name, "shared state block " + path + ": " + problem +
                             "; starting with the launcher's defaults");
      }
    }
    return runChainInProcess(program, programFunction, host, state,
                             {makePrinterBackend, reader.text(Setting::Printer), settings});
  } catch (const std::exception& error) {
    reportLine(name, error.what());
    return kFailureStatus;
  }
}

}  // namespace slate

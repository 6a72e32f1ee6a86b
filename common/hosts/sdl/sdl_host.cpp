// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/sdl_host.h"

#include <cstdio>
#include <exception>
#include <string>

#include "common/hosts/sdl/host_settings.h"
#include "common/hosts/sdl/sdl_desktop_host.h"
#include "common/modules/module_entries.h"
#include "common/platform/host.h"
#include "common/settings/environment.h"
#include "common/text/error_text.h"

namespace slate {

std::unique_ptr<Host> makeSdlHost(std::string_view programName) {
  sdl::HostSettings settings = sdl::readHostSettings(fromEnvironment);
  const std::string name(programName);
  for (const std::string& warning : settings.warnings) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), oneLine(warning).c_str());
  }
  return std::make_unique<sdl::SdlDesktopHost>(name, std::move(settings));
}

}  // namespace slate

// Nothing is thrown across the module's edge: the reason goes back as text.
extern "C" slate::Host* slate_open_desktop_host(const char* programName, char* error,
                                                std::size_t errorSize) {
  try {
    // The caller owns the raw pointer from here on.
    return slate::makeSdlHost(programName).release();
  } catch (const std::exception& failure) {
    // A reason longer than the buffer is cut to fit and still null-terminated.
    std::snprintf(error, errorSize, "%s", failure.what());
  } catch (...) {
    std::snprintf(error, errorSize, "cannot open the window");
  }
  return nullptr;
}

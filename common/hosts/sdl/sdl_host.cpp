#include "common/hosts/sdl/sdl_host.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/hosts/sdl/host_settings.h"
#include "common/hosts/sdl/sdl_desktop_host.h"

namespace slate {

std::unique_ptr<Host> makeSdlHost(std::string_view programName) {
  sdl::HostSettings settings =
      sdl::readHostSettings([](const char* name) { return std::getenv(name); });
  const std::string name(programName);
  for (const std::string& warning : settings.warnings) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), warning.c_str());
  }
  return std::make_unique<sdl::SdlDesktopHost>(name, std::move(settings));
}

}  // namespace slate

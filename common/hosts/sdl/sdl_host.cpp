#include "common/hosts/sdl/sdl_host.h"

#include "common/platform/errors.h"
#include "common/platform/host.h"

namespace slate {

std::unique_ptr<Host> makeSdlHost(std::string_view) {
  throw PlatformError("the desktop host is not built yet; use SLATE_HOST=headless");
}

}  // namespace slate

// The libraries a run may never need live in modules beside the executable,
// opened only when they are: the desktop host (SDL and all it loads) when
// a window is wanted, the printer back-ends (cairo, CUPS) at the first
// print job. A headless start loads neither. Only the executable's own
// folder is looked in, whatever the environment says.
#pragma once

#include <memory>
#include <string_view>

#include "common/platform/printer_backend.h"

namespace slate {

class Host;

// From slate-desktop.so. Throws PlatformError when the module is missing
// or no window can be opened.
std::unique_ptr<Host> openDesktopHost(std::string_view programName);

// A PrinterBackendMaker: opens slate-printing.so on its first call and
// hands on to its maker. Throws PlatformError when the module is missing.
std::unique_ptr<PrinterBackend> makePrinterBackendFromModule(std::string_view setting,
                                                             const PrintContext& context);

}  // namespace slate

// The one entry point of each module the executables open beside
// themselves (common/runner/module_loader.h). Both sides are built
// together: the types cross as they are; nothing is thrown across.
#pragma once

#include <cstddef>

#include "common/platform/printer_backend.h"

namespace slate {
class Host;
}

extern "C" {

// slate-desktop.so: the desktop host for programName, which the caller
// owns; nullptr when no window can be opened, with the reason in error
// (errorSize bytes, always ended).
slate::Host* slate_open_desktop_host(const char* programName, char* error, std::size_t errorSize);

// slate-printing.so: the maker of the back-end a printer setting names.
slate::PrinterBackendMaker slate_printer_backend_maker();
}

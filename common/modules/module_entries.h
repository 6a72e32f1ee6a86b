// SPDX-License-Identifier: GPL-3.0-or-later
// The one entry point of each module the executables open beside
// themselves (common/runner/module_loader.h), the contract between the
// runner that opens a module and the host or back-ends it holds. Both sides
// are built together: the types cross as they are.
#pragma once

#include <cstddef>

namespace slate {
class ClassFolderLink;
class Host;
struct PrintingModule;
}  // namespace slate

extern "C" {

// slate-desktop.so: the desktop host for programName, which the caller
// owns; nullptr when no window can be opened, with the reason in error
// (errorSize bytes, always ended).
slate::Host* slate_open_desktop_host(const char* programName, char* error, std::size_t errorSize);

// slate-printing.so: the PDF files and print queues the core's printer
// settings hand on to it (common/printing_core/backend_setting.h).
const slate::PrintingModule* slate_printing_module();

// slate-class-server.so: the link to the class folder on a server at url,
// its local copy under localCopies, which the caller owns; nullptr with the
// reason in error (errorSize bytes, always ended).
slate::ClassFolderLink* slate_open_class_folder(const char* url, const char* localCopies,
                                                char* error, std::size_t errorSize);
}

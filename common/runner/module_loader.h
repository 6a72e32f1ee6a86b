// SPDX-License-Identifier: GPL-3.0-or-later
// The libraries a run may never need live in modules beside the executable,
// opened only when they are: the desktop host (SDL and all it loads) when
// a window is wanted, the PDF and print queue back-ends (cairo, CUPS) at
// the first job that goes to either. A headless start loads neither, nor
// does printing to a raw file. Only the executable's own
// folder is looked in, whatever the environment says.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/platform/printer_backend.h"

namespace slate {

class ClassFolderLink;
class Host;

// From slate-desktop.so. Throws PlatformError when the module is missing
// or no window can be opened.
std::unique_ptr<Host> openDesktopHost(std::string_view programName);

// A PrinterBackendMaker: a raw file is printed without the module;
// slate-printing.so is opened for a PDF folder or a print queue, or for a
// raw file's job that must be saved as a PDF instead. Throws PlatformError
// when the module is needed and missing.
std::unique_ptr<PrinterBackend> makePrinterBackendFromModule(std::string_view setting,
                                                             const PrintContext& context);

// From slate-class-server.so, opened at the first call: the link to the
// class folder at url, its local copy under localCopies. Throws
// PlatformError when the module is missing or the URL cannot be used.
std::unique_ptr<ClassFolderLink> openClassFolderLink(const std::string& url,
                                                     const std::string& localCopies);

}  // namespace slate

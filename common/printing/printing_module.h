// SPDX-License-Identifier: GPL-3.0-or-later
// The printing module: PDF files (cairo) and print queues (CUPS). The
// programs open it as slate-printing.so at the first job that needs it
// (common/runner/module_loader.h); the runs in one process and the class
// report link it, and make every back-end here.
#pragma once

#include <memory>
#include <string_view>

#include "common/platform/printer_backend.h"
#include "common/printing_core/backend_setting.h"
#include "common/printing_core/print_setup.h"

namespace slate {

// This module's part of printing, for makePrinterBackend in the core.
const PrintingModule& printingModule();

// The back-end a printer setting (SLATE_PRINTER) names, with this module
// linked in. Throws PlatformError for a setting it does not understand.
std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting, PrintSetup setup);

// The same with the paper and the documents folder from the context's
// settings: a PrinterBackendMaker.
std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting,
                                                   const PrintContext& context);

}  // namespace slate

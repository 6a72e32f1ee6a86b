// The printer back-ends the programs that print link: a raw file, a folder
// of PDF files, or a print queue.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/platform/printer_backend.h"

namespace slate {

// From SLATE_PRINTER: "file:PATH", "pdf:DIR", "queue" or "queue:NAME".
// Throws PlatformError for a setting it does not understand.
std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting);

}  // namespace slate

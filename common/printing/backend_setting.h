// The printer back-ends a setting names. The stream is plain bytes: text,
// character 14 where wide print starts, 12 for a form feed, CR LF at each
// line end.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/platform/printer_backend.h"
#include "common/printing/print_setup.h"

namespace slate {

// From SLATE_PRINTER: "file:PATH", "pdf:DIR", "queue" or "queue:NAME"; ""
// (unset) is the default queue, falling back to a PDF file as every queue
// does. The paper and the documents folder come from the environment.
// Throws PlatformError for a setting it does not understand.
std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting,
                                                   const PrintContext& context);

// The same with everything given.
std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting, PrintSetup setup);

}  // namespace slate

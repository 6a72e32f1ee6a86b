// Where printer pages go. The stream is plain bytes: text, character 14 where
// wide print starts, 12 for a form feed, CR LF at each line end.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/printing/print_setup.h"

namespace slate {

class PrinterBackend {
 public:
  virtual ~PrinterBackend() = default;
  // Failures throw PlatformError naming the operation and the file or queue.
  virtual void write(std::string_view bytes) = 0;
  // The job so far is complete (a PDF file is written, a queue job submitted).
  virtual void endJob() = 0;
};

// From SLATE_PRINTER: "file:PATH", "pdf:DIR", "queue" or "queue:NAME"; ""
// (unset) is the default queue, falling back to a PDF file as every queue
// does. Throws PlatformError for a setting it does not understand.
std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting, PrintSetup setup);

}  // namespace slate

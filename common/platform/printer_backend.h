// Where printer pages go, as the platform's printer sees it. The stream is
// plain bytes: text, character 14 where wide print starts, 12 for a form
// feed, CR LF at each line end. The back-ends themselves live in printing/.
#pragma once

#include <memory>
#include <string_view>

namespace slate {

class PrinterBackend {
 public:
  virtual ~PrinterBackend() = default;
  // Failures throw PlatformError naming the operation and the file or queue.
  virtual void write(std::string_view bytes) = 0;
  // The job so far is complete (a PDF file is written, a queue job submitted).
  virtual void endJob() = 0;
};

// Makes the back-end a printer setting (SLATE_PRINTER) names.
using PrinterBackendMaker = std::unique_ptr<PrinterBackend> (*)(std::string_view setting);

}  // namespace slate

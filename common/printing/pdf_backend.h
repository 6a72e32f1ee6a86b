// Each print job as its own PDF file in a folder: job-0001.pdf, job-0002.pdf...
#pragma once

#include <string>

#include "common/printing/page_layout.h"
#include "common/printing/printer_backend.h"

namespace slate {

class PdfFolderBackend : public PrinterBackend {
 public:
  explicit PdfFolderBackend(std::string folder) : folder_(std::move(folder)) {}

  void write(std::string_view bytes) override { layout_.feed(bytes); }
  // Writes the job under a temporary name, then gives it the next free number.
  void endJob() override;

 private:
  std::string folder_;
  PageLayout layout_;
};

}  // namespace slate

// A worksheet is never lost: a job the chosen back-end cannot take (no queue
// takes it, a raw file or a PDF folder that cannot be written) is saved as a
// PDF file in the documents folder's slate/ folder, and the user is told why
// and where.
#pragma once

#include <memory>
#include <string>

#include "common/printing/backend_setting.h"
#include "common/printing/print_setup.h"

namespace slate {

// Saves the job's PDF in the fallback folder and says the reason and the
// path. Throws PlatformError with both reasons when that folder cannot be
// written either.
void savePrintoutInstead(const PrintSetup& setup, const std::string& pdf,
                         const std::string& reason);

// Hands each job to the chosen back-end, keeping its bytes; when the chosen
// one fails, the whole job is saved as a PDF instead. The next job tries the
// chosen back-end again.
class PdfFallbackBackend : public PrinterBackend {
 public:
  PdfFallbackBackend(std::unique_ptr<PrinterBackend> chosen, PrintSetup setup)
      : chosen_(std::move(chosen)), setup_(std::move(setup)) {}

  void write(std::string_view bytes) override;
  void endJob() override;

 private:
  std::unique_ptr<PrinterBackend> chosen_;
  PrintSetup setup_;
  std::string job_;      // the job's bytes so far
  std::string failure_;  // why the chosen back-end failed this job; "" while it has not
};

}  // namespace slate

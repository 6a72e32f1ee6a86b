// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet is never lost: a job the chosen back-end cannot take (a raw
// file or a PDF folder that cannot be written) is saved as a PDF file in the
// documents folder's slate/ folder, and the user is told why and where.
#pragma once

#include <memory>
#include <string>

#include "common/printing_core/backend_setting.h"
#include "common/printing_core/print_setup.h"

namespace slate {

// Hands each job to the chosen back-end, keeping its bytes; when the chosen
// one fails, the whole job is saved as a PDF instead, by the printing module,
// which is asked for only then. The next job tries the chosen back-end again.
class PdfFallbackBackend : public PrinterBackend {
 public:
  PdfFallbackBackend(std::unique_ptr<PrinterBackend> chosen, PrintSetup setup,
                     PrintingModuleSource module)
      : chosen_(std::move(chosen)), setup_(std::move(setup)), module_(module) {}

  void write(std::string_view bytes) override;
  void endJob() override;

 private:
  std::unique_ptr<PrinterBackend> chosen_;
  PrintSetup setup_;
  PrintingModuleSource module_;
  std::string job_;      // the job's bytes so far
  std::string failure_;  // why the chosen back-end failed this job; "" while it has not
};

}  // namespace slate

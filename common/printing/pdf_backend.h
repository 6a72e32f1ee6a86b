// SPDX-License-Identifier: GPL-3.0-or-later
// Each print job as its own PDF file in a folder, named after the program and
// the time it was printed (factpage-2026-12-20-101530.pdf).
#pragma once

#include <string>

#include "common/printing_core/backend_setting.h"
#include "common/printing_core/page_layout.h"
#include "common/printing_core/print_setup.h"

namespace slate {

class PdfFolderBackend : public PrinterBackend {
 public:
  PdfFolderBackend(std::string folder, PrintSetup setup)
      : folder_(std::move(folder)), setup_(std::move(setup)) {}

  void write(std::string_view bytes) override { layout_.feed(bytes); }
  // Saves the job and says where.
  void endJob() override;

 private:
  std::string folder_;
  PrintSetup setup_;
  PageLayout layout_;
};

}  // namespace slate

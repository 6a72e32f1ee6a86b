// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing/printing_module.h"

#include "common/modules/module_entries.h"
#include "common/printing/fallback_pdf.h"
#include "common/printing/pdf_backend.h"
#include "common/printing/queue_backend.h"

namespace slate {

namespace {

std::unique_ptr<PrinterBackend> pdfFolderBackend(const std::string& folder,
                                                 const PrintSetup& setup) {
  return std::make_unique<PdfFolderBackend>(folder, setup);
}

std::unique_ptr<PrinterBackend> queueBackend(const std::string& queue, const PrintSetup& setup) {
  return std::make_unique<QueuePrinterBackend>(queue, setup);
}

constexpr PrintingModule kPrintingModule{pdfFolderBackend, queueBackend, saveJobInstead};

}  // namespace

const PrintingModule& printingModule() {
  return kPrintingModule;
}

std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting, PrintSetup setup) {
  return makePrinterBackend(setting, std::move(setup), printingModule);
}

std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting,
                                                   const PrintContext& context) {
  return makePrinterBackend(setting, context, printingModule);
}

}  // namespace slate

extern "C" const slate::PrintingModule* slate_printing_module() {
  return &slate::printingModule();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The printer back-ends a setting names. The stream is plain bytes: text,
// character 14 where wide print starts, 12 for a form feed, CR LF at each
// line end. A raw file is written here; PDF files and print queues need
// cairo and CUPS, which only the printing module (common/printing) brings,
// so it is asked for only by a job that needs it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/platform/printer_backend.h"
#include "common/printing_core/print_setup.h"

namespace slate {

// What only the printing module makes. Both sides are built together.
struct PrintingModule {
  // pdf:DIR: each job a PDF file of its own in the folder.
  std::unique_ptr<PrinterBackend> (*pdfFolderBackend)(const std::string& folder,
                                                      const PrintSetup& setup);
  // queue or queue:NAME ("" is the system's default queue).
  std::unique_ptr<PrinterBackend> (*queueBackend)(const std::string& queue,
                                                  const PrintSetup& setup);
  // A job its back-end could not take, saved as a PDF file in the fallback
  // folder; says the reason and the path. Throws PlatformError with both
  // reasons when that folder cannot be written either.
  void (*saveJobInstead)(const PrintSetup& setup, std::string_view job, const std::string& reason);
};

// The printing module, linked in or opened at the first call. Throws
// PlatformError when it cannot be opened.
using PrintingModuleSource = const PrintingModule& (*)();

// From SLATE_PRINTER: "file:PATH", "pdf:DIR", "queue" or "queue:NAME"; ""
// (unset) is the default queue, falling back to a PDF file as every queue
// does. Throws PlatformError for a setting it does not understand. module is
// asked for a PDF folder or a queue at once, for a raw file only when a
// job cannot be written there.
std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting, PrintSetup setup,
                                                   PrintingModuleSource module);

// The same with the paper and the documents folder from the context's
// settings.
std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting,
                                                   const PrintContext& context,
                                                   PrintingModuleSource module);

// Queue names as CUPS accepts them: letters, digits, '-', '_', '.', '@'.
bool isValidQueueName(std::string_view name);

}  // namespace slate

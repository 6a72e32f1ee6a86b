#include "common/printing/backend_setting.h"

#include <cstdlib>
#include <string>

#include "common/platform/errors.h"
#include "common/printing/file_backend.h"
#include "common/printing/pdf_backend.h"
#include "common/printing/pdf_fallback.h"
#include "common/printing/queue_backend.h"
#include "common/runner/module_entries.h"
#include "common/text/error_text.h"

namespace slate {

namespace {
constexpr std::string_view kForms = "file:PATH, pdf:DIR, queue or queue:NAME";
}

std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting, PrintSetup setup) {
  // Without a setting, sheets go where the user's other printing goes.
  if (setting.empty()) return std::make_unique<QueuePrinterBackend>("", std::move(setup));
  const std::string text(setting);
  if (setting.starts_with("file:") && setting.size() > 5) {
    return std::make_unique<PdfFallbackBackend>(
        std::make_unique<FilePrinterBackend>(text.substr(5)), std::move(setup));
  }
  if (setting.starts_with("pdf:") && setting.size() > 4) {
    auto folder = std::make_unique<PdfFolderBackend>(text.substr(4), setup);
    return std::make_unique<PdfFallbackBackend>(std::move(folder), std::move(setup));
  }
  if (setting == "queue") return std::make_unique<QueuePrinterBackend>("", std::move(setup));
  if (setting.starts_with("queue:")) {
    const std::string queue = text.substr(6);
    if (!isValidQueueName(queue)) {
      throw PlatformError("bad print queue name in SLATE_PRINTER \"" + shownValue(text) +
                          "\": use letters, digits, '-', '_', '.' or '@'");
    }
    return std::make_unique<QueuePrinterBackend>(queue, std::move(setup));
  }
  throw PlatformError("unknown printer setting SLATE_PRINTER \"" + shownValue(text) + "\": use " +
                      std::string(kForms));
}

std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting,
                                                   const PrintContext& context) {
  EnvironmentLookup environment = context.setting;
  if (!environment) {
    environment = [](const char* name) {
      const char* value = std::getenv(name);
      return std::string(value ? value : "");
    };
  }
  return makePrinterBackend(setting, printSetupFromEnvironment(context, environment));
}

}  // namespace slate

extern "C" slate::PrinterBackendMaker slate_printer_backend_maker() {
  return slate::makePrinterBackend;
}

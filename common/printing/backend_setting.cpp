#include "common/printing/backend_setting.h"

#include <string>

#include "common/platform/error_text.h"
#include "common/platform/errors.h"
#include "common/platform/module_entries.h"
#include "common/printing/file_backend.h"
#include "common/printing/pdf_backend.h"
#include "common/printing/pdf_fallback.h"
#include "common/printing/queue_backend.h"
#include "common/settings/environment.h"
#include "common/settings/setting_reader.h"

namespace slate {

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
      throw PlatformError(std::string("bad print queue name in ") + settingName(Setting::Printer) +
                          " \"" + shownValue(text) +
                          "\": use letters, digits, '-', '_', '.' or '@'");
    }
    return std::make_unique<QueuePrinterBackend>(queue, std::move(setup));
  }
  throw PlatformError(settingRefusal(Setting::Printer, text));
}

std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting,
                                                   const PrintContext& context) {
  EnvironmentLookup environment = context.setting;
  if (!environment) environment = fromEnvironment;
  return makePrinterBackend(setting, printSetupFromEnvironment(context, environment));
}

}  // namespace slate

// C linkage keeps the symbol name unmangled, so it can be found by that plain name. The return
// type selects which makePrinterBackend overload is handed out.
extern "C" slate::PrinterBackendMaker slate_printer_backend_maker() {
  return slate::makePrinterBackend;
}

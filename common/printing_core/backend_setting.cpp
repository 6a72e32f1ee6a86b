// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing_core/backend_setting.h"

#include <cctype>
#include <string>

#include "common/platform/errors.h"
#include "common/printing_core/file_backend.h"
#include "common/printing_core/pdf_fallback.h"
#include "common/settings/setting_reader.h"
#include "common/text/error_text.h"

namespace slate {

bool isValidQueueName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' &&
        c != '@') {
      return false;
    }
  }
  return true;
}

std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting, PrintSetup setup,
                                                   PrintingModuleSource module) {
  // Without a setting, sheets go where the user's other printing goes.
  if (setting.empty()) return module().queueBackend("", setup);
  const std::string text(setting);
  if (setting.starts_with("file:") && setting.size() > 5) {
    auto file = std::make_unique<FilePrinterBackend>(text.substr(5), setup.say);
    return std::make_unique<PdfFallbackBackend>(std::move(file), std::move(setup), module);
  }
  if (setting.starts_with("pdf:") && setting.size() > 4) {
    auto folder = module().pdfFolderBackend(text.substr(4), setup);
    return std::make_unique<PdfFallbackBackend>(std::move(folder), std::move(setup), module);
  }
  if (setting == "queue") return module().queueBackend("", setup);
  if (setting.starts_with("queue:")) {
    const std::string queue = text.substr(6);
    if (!isValidQueueName(queue)) {
      throw PlatformError(std::string("bad print queue name in ") + settingName(Setting::Printer) +
                          " \"" + shownValue(text) +
                          "\": use letters, digits, '-', '_', '.' or '@'");
    }
    return module().queueBackend(queue, setup);
  }
  throw PlatformError(settingRefusal(Setting::Printer, text));
}

std::unique_ptr<PrinterBackend> makePrinterBackend(std::string_view setting,
                                                   const PrintContext& context,
                                                   PrintingModuleSource module) {
  return makePrinterBackend(setting, printSetupFromEnvironment(context, context.setting), module);
}

}  // namespace slate

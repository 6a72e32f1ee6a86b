// SPDX-License-Identifier: GPL-3.0-or-later
// Print jobs on the browser host: the printer stream laid out on pages as
// slate's PDF pages are, handed to the page for the browser's print dialog.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/printer_backend.h"
#include "common/printing_core/page_layout.h"

namespace slate::web {

// The pages as the page's script reads them: for each run its line, column,
// width (0 or 1) and text length (two bytes, low first) then the code page
// 437 text; a byte 255 in place of a line ends each page.
std::string encodePages(const std::vector<PrintedPage>& pages);

// The back-end every printing program gets here, whatever the setting.
std::unique_ptr<PrinterBackend> makeBrowserPrinter(std::string_view setting,
                                                   const PrintContext& context);

}  // namespace slate::web

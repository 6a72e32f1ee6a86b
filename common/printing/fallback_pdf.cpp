// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing/fallback_pdf.h"

#include "common/platform/errors.h"
#include "common/printing/pdf_file.h"
#include "common/printing/pdf_render.h"
#include "common/printing_core/page_layout.h"

namespace slate {

void savePrintoutInstead(const PrintSetup& setup, const std::string& pdf,
                         const std::string& reason) {
  std::string path;
  try {
    path = savePdfJob(fallbackPdfFolder(setup), setup.program, setup.now(), pdf);
  } catch (const PlatformError& error) {
    // Both reasons: why it was not printed, and why it could not be kept.
    throw PlatformError(reason + "; " + error.what());
  }
  setup.say("Not printed: " + reason + ". Saved the printout as " + path);
}

void saveJobInstead(const PrintSetup& setup, std::string_view job, const std::string& reason) {
  PageLayout layout;
  layout.feed(job);
  savePrintoutInstead(setup, renderPdf(layout.finish(), setup.paper), reason);
}

}  // namespace slate

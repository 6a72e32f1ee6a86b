// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing/pdf_backend.h"

#include "common/printing/pdf_file.h"
#include "common/printing/pdf_render.h"

namespace slate {

void PdfFolderBackend::endJob() {
  const std::string pdf = renderPdf(layout_.finish(), setup_.paper);
  const std::string path = savePdfJob(folder_, setup_.program, setup_.now(), pdf);
  setup_.say("Saved the printout as " + path);
}

}  // namespace slate

/*
 * Passes each job to the chosen back-end while keeping a copy of its bytes, so a PlatformError
 * part-way or at the end still leaves the whole job to lay out afresh and save as a PDF.
 */
#include "common/printing/pdf_fallback.h"

#include "common/platform/errors.h"
#include "common/printing/page_layout.h"
#include "common/printing/pdf_file.h"
#include "common/printing/pdf_render.h"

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

void PdfFallbackBackend::write(std::string_view bytes) {
  job_.append(bytes);
  // After a failure the bytes are only kept; the chosen back-end gets nothing more of this job.
  if (!failure_.empty()) return;
  try {
    chosen_->write(bytes);
  } catch (const PlatformError& error) {
    failure_ = error.what();
  }
}

void PdfFallbackBackend::endJob() {
  if (failure_.empty()) {
    try {
      chosen_->endJob();
    } catch (const PlatformError& error) {
      failure_ = error.what();
    }
  }
  // Both members are emptied before the save, which can throw, so the next job starts empty;
  // clear() is needed because a moved-from string may still hold text.
  std::string job = std::move(job_);
  std::string failure = std::move(failure_);
  job_.clear();
  failure_.clear();
  if (failure.empty()) return;
  PageLayout layout;
  layout.feed(job);
  savePrintoutInstead(setup_, renderPdf(layout.finish(), setup_.paper), failure);
}

}  // namespace slate

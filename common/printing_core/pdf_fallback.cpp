// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing_core/pdf_fallback.h"

#include "common/platform/errors.h"

namespace slate {

void PdfFallbackBackend::write(std::string_view bytes) {
  job_.append(bytes);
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
  std::string job = std::move(job_);
  std::string failure = std::move(failure_);
  job_.clear();
  failure_.clear();
  if (failure.empty()) return;
  const PrintingModule* module = nullptr;
  try {
    module = &module_();
  } catch (const PlatformError& error) {
    // Both reasons: why it was not printed, and why it could not be kept.
    throw PlatformError(failure + "; " + error.what());
  }
  module->saveJobInstead(setup_, job, failure);
}

}  // namespace slate

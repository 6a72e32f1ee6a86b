// Draws laid-out printer pages into a PDF document (portrait, DejaVu Sans
// Mono, 80 columns and 66 lines a page).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/printing_core/page_layout.h"
#include "common/printing_core/paper.h"

namespace slate {

// The PDF file's bytes. Throws PlatformError if cairo cannot render.
std::string renderPdf(const std::vector<PrintedPage>& pages, const Paper& paper);

}  // namespace slate

// SPDX-License-Identifier: GPL-3.0-or-later
// Draws laid-out printer pages into a PDF document (portrait, DejaVu Sans
// Mono, 80 columns and 66 lines a page).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/printing_core/page_layout.h"
#include "common/printing_core/paper.h"

// cairo's drawing context, as cairo.h names it.
typedef struct _cairo cairo_t;

namespace slate {

// The PDF file's bytes. Throws PlatformError if cairo cannot render.
std::string renderPdf(const std::vector<PrintedPage>& pages, const Paper& paper);

// A PDF of pages of the paper's size that draw makes on cairo's context,
// each ended by cairo_show_page: the file's bytes. Throws PlatformError if
// cairo cannot render.
std::string drawPdf(const Paper& paper, const std::function<void(cairo_t*)>& draw);

// The printed pages on the context drawPdf hands over, a PDF page each, as
// renderPdf draws them.
void drawPrintedPages(cairo_t* cr, const std::vector<PrintedPage>& pages, const Paper& paper);

}  // namespace slate

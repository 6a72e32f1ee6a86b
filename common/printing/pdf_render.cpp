// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing/pdf_render.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>

#include "common/platform/errors.h"
#include "common/text/code_page.h"

namespace slate {

namespace {

// 80 columns at 10.5 pt (6.32 pt a character) leave side margins of about
// 45 pt on A4 and 53 pt on Letter. 66 lines at 11.8 pt fill an A4 page as
// 11-inch fanfold at 6 lines an inch did; shorter paper gets a closer pitch,
// so a full page still keeps clear of the edges printers cannot reach.
constexpr double kFontSize_pt = 10.5;
constexpr double kLongestLinePitch_pt = 11.8;
constexpr double kLeastTopMargin_pt = 30;

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Cairo objects keep their first error and ignore later drawing, so renderPdf can draw every page
// and check the context once afterwards.
void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw PlatformError(std::string("cannot render printer page: ") +
                        cairo_status_to_string(status));
  }
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

}  // namespace

void drawPrintedPages(cairo_t* cr, const std::vector<PrintedPage>& pages, const Paper& paper) {
  const double linePitch_pt =
      std::min(kLongestLinePitch_pt, (paper.height_pt - 2 * kLeastTopMargin_pt) / kPageLines);
  const double topMargin_pt = (paper.height_pt - kPageLines * linePitch_pt) / 2;
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize_pt);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const double advance_pt = font.max_x_advance;
  const double leftMargin_pt = (paper.width_pt - kPageColumns * advance_pt) / 2;

  for (const PrintedPage& page : pages) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const PrintedRun& run : page.runs) {
      const std::string text = codePageToUtf8(run.text);
      // Wide print: the same glyphs stretched to twice their width.
      cairo_matrix_t fontMatrix;
      cairo_matrix_init_scale(&fontMatrix, (run.wide ? 2 : 1) * kFontSize_pt, kFontSize_pt);
      cairo_set_font_matrix(cr, &fontMatrix);
      cairo_move_to(cr, leftMargin_pt + run.column * advance_pt,
                    topMargin_pt + run.line * linePitch_pt + font.ascent);
      cairo_show_text(cr, text.c_str());
    }
    cairo_show_page(cr);
  }
  cairo_restore(cr);
}

std::string drawPdf(const Paper& paper, const std::function<void(cairo_t*)>& draw) {
  std::string pdf;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_pdf_surface_create_for_stream(appendToString, &pdf, paper.width_pt, paper.height_pt));
  check(cairo_surface_status(surface.get()));
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  check(cairo_status(cr.get()));
  draw(cr.get());
  check(cairo_status(cr.get()));
  cr.reset();
  cairo_surface_finish(surface.get());
  check(cairo_surface_status(surface.get()));
  return pdf;
}

std::string renderPdf(const std::vector<PrintedPage>& pages, const Paper& paper) {
  return drawPdf(paper, [&](cairo_t* cr) { drawPrintedPages(cr, pages, paper); });
}

}  // namespace slate

#pragma once
// Draws a page's display list on a cairo context.

#include "runtime/report/cairo_fonts.h"
#include "runtime/report/image_cache.h"
#include "runtime/report/page.h"

typedef struct _cairo cairo_t;

namespace rt::report {

// Keeps fonts and decoded pictures between pages, so a run draws each logo and font once.
// Thread-safety: not shared; one painter per thread.
class PagePainter {
 public:
  // Draws on `cr`, whose user unit must be one thousandth of an inch. Pictures that cannot be
  // read are skipped.
  void paint(cairo_t* cr, const Page& page);

 private:
  FontCache fonts_;
  ImageCache images_;
};

}  // namespace rt::report

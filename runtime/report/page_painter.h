#pragma once
// Draws a page's display list on a cairo context.

#include <memory>

#include "runtime/report/cairo_fonts.h"
#include "runtime/report/image_cache.h"
#include "runtime/report/page.h"

typedef struct _cairo cairo_t;

namespace rt::report {

// Keeps fonts and decoded pictures between pages, so a run draws each logo and font once.
//
// A page is drawn with as few drawing operations as give the same picture, since a PDF page's
// cost grows with its operations: the texts of a row (one baseline, font and colour) are shown
// as one run, without the blanks around them; rules, frames and unfilled boxes of one pen are
// stroked as one path. Items are joined only with their neighbours of the same kind, so nothing
// drawn later comes to lie under something drawn earlier.
// Thread-safety: not shared; one painter per thread.
class PagePainter {
 public:
  PagePainter();
  ~PagePainter();
  PagePainter(const PagePainter&) = delete;
  PagePainter& operator=(const PagePainter&) = delete;

  // Draws on `cr`, whose user unit must be one thousandth of an inch. Pictures that cannot be
  // read are skipped.
  void paint(cairo_t* cr, const Page& page);

 private:
  struct Batch;
  FontCache fonts_;
  ImageCache images_;
  std::unique_ptr<Batch> batch_;  // reused from page to page
};

}  // namespace rt::report

#include "runtime/report/page_painter.h"

#include <cairo.h>

namespace rt::report {
namespace {

void setColor(cairo_t* cr, Color c) {
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

}  // namespace

void PagePainter::paint(cairo_t* cr, const Page& page) {
  cairo_save(cr);
  cairo_set_font_options(cr, reportFontOptions());
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  int currentFont = -1;
  for (const PageItem& item : page.items) {
    if (const auto* t = std::get_if<TextItem>(&item)) {
      const FontSpec& font = page.fonts[t->font];
      if (currentFont != t->font) {
        fonts_.select(cr, font);
        currentFont = t->font;
      }
      setColor(cr, t->color);
      cairo_move_to(cr, t->x, t->baseline);
      cairo_show_text(cr, t->text.c_str());
      if (font.underline) {
        double endX, endY;
        cairo_get_current_point(cr, &endX, &endY);
        double thick = font.points * 1000.0 / 72.0 / 15.0;
        cairo_set_line_width(cr, thick);
        cairo_move_to(cr, t->x, t->baseline + 2 * thick);
        cairo_line_to(cr, endX, t->baseline + 2 * thick);
        cairo_stroke(cr);
      }
    } else if (const auto* l = std::get_if<LineItem>(&item)) {
      if (l->color == kNoColor || l->penWidth <= 0) continue;
      setColor(cr, l->color);
      cairo_set_line_width(cr, l->penWidth);
      cairo_move_to(cr, l->x1, l->y1);
      cairo_line_to(cr, l->x2, l->y2);
      cairo_stroke(cr);
    } else if (const auto* b = std::get_if<BoxItem>(&item)) {
      cairo_rectangle(cr, b->at.x, b->at.y, b->at.w, b->at.h);
      if (b->fill != kNoColor) {
        setColor(cr, b->fill);
        cairo_fill_preserve(cr);
      }
      if (b->pen != kNoColor && b->penWidth > 0) {
        setColor(cr, b->pen);
        cairo_set_line_width(cr, b->penWidth);
        cairo_stroke(cr);
      } else {
        cairo_new_path(cr);
      }
    } else if (const auto* im = std::get_if<ImageItem>(&item)) {
      cairo_surface_t* s = images_.surface(im->path);
      if (!s || im->at.w <= 0 || im->at.h <= 0) continue;
      int pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
      cairo_save(cr);
      cairo_translate(cr, im->at.x, im->at.y);
      cairo_scale(cr, static_cast<double>(im->at.w) / pw, static_cast<double>(im->at.h) / ph);
      cairo_set_source_surface(cr, s, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_rectangle(cr, 0, 0, pw, ph);
      cairo_fill(cr);
      cairo_restore(cr);
    } else if (const auto* a = std::get_if<ArrowItem>(&item)) {
      setColor(cr, a->color);
      cairo_move_to(cr, a->at.x, a->at.y);
      cairo_line_to(cr, a->at.x + a->at.w, a->at.y + a->at.h / 2.0);
      cairo_line_to(cr, a->at.x, a->at.y + a->at.h);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace rt::report

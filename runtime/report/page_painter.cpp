/*
 * Draws a page's items on a cairo context in their order, holding back texts and stroked lines so
 * that neighbours of the same kind go out in one operation. paint sets up the context and hands
 * each item to Batch, which keeps the per-page state: the scaled fonts it has referenced, the
 * colour and line width last set, the text runs waiting, and whether a path waits in the context.
 * Texts gather into runs keyed by font and baseline while their colour stays the same, and lines
 * and unfilled boxes of one pen gather in the context's current path. Any other item, or a change
 * of colour or pen, flushes what waits first, and end flushes the rest and releases the fonts.
 */
#include "runtime/report/page_painter.h"

#include <cairo.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "runtime/report/ascii_glyphs.h"

namespace rt::report {
namespace {

// True when all n bytes are spaces, and so also for n of 0; used to trim whole clusters of blanks
// off a text's ends.
bool isBlank(const char* bytes, int n) {
  for (int i = 0; i < n; ++i)
    if (bytes[i] != ' ') return false;
  return true;
}

// Texts of one font and colour on one baseline, shown with one call.
struct TextRun {
  uint16_t font = 0;
  int baseline = 0;
  std::string utf8;
  // Glyph positions are page coordinates computed from each item's own x and baseline, so glyphs
  // from separate items join without offsets.
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
};

}  // namespace

// The drawing state of one page: what the context holds now, and the texts or the path waiting
// to be drawn. Either texts wait (all of one colour) or a path does (all of one pen), never both.
struct PagePainter::Batch {
  cairo_t* cr = nullptr;
  const Page* page = nullptr;
  FontCache* fonts = nullptr;
  std::vector<cairo_scaled_font_t*> scaled;  // by font index, referenced; nullptr until used
  std::vector<const AsciiGlyphs*> ascii;     // by font index, with `scaled`
  // Kept from page to page: each holds its scaled font, so a pointer never stands for another.
  std::map<cairo_scaled_font_t*, std::unique_ptr<AsciiGlyphs>> asciiTables;
  cairo_scaled_font_t* shownFont = nullptr;  // the context's font, when one of `scaled`

  // False after begin, since the context passed in may hold any source; the first setColor of a
  // page then always reaches the context.
  bool sourceKnown = false;
  Color source = kBlack;
  // -1 matches no width that is set, so the first setLineWidth of a page always reaches the
  // context.
  double lineWidth = -1;

  std::vector<TextRun> runs;  // the first `openRuns` wait; the rest keep their buffers
  size_t openRuns = 0;
  Color runColor = kBlack;

  // True while the context's current path holds rules or outlines not yet stroked; any fill or
  // other use of the path must flush first.
  bool pathOpen = false;
  int pathWidth = 0;
  Color pathColor = kBlack;

  void begin(cairo_t* context, const Page& p, FontCache& cache) {
    cr = context;
    page = &p;
    fonts = &cache;
    // Sized to the page's font list and emptied, so fonts are looked up again on each page, while
    // asciiTables is kept.
    scaled.assign(p.fonts.size(), nullptr);
    ascii.assign(p.fonts.size(), nullptr);
    shownFont = nullptr;
    sourceKnown = false;
    lineWidth = -1;
    openRuns = 0;
    pathOpen = false;
  }

  void end() {
    flush();
    // Drops the reference taken in useFont; the AsciiGlyphs tables in asciiTables stay for later
    // pages.
    for (cairo_scaled_font_t*& s : scaled)
      if (s) cairo_scaled_font_destroy(s);
    scaled.clear();
    ascii.clear();
    shownFont = nullptr;
  }

  void flush() {
    flushTexts();
    flushPath();
  }

  void setColor(Color c) {
    if (sourceKnown && source == c) return;
    // The colour holds red in the low byte, then green, then blue, so 0x0000FF is red.
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                         ((c >> 16) & 0xFF) / 255.0);
    source = c;
    sourceKnown = true;
  }

  void setLineWidth(double w) {
    if (lineWidth == w) return;
    cairo_set_line_width(cr, w);
    lineWidth = w;
  }

  // The page's font on the context, as the scaled font the context makes of it.
  cairo_scaled_font_t* useFont(uint16_t index) {
    cairo_scaled_font_t*& s = scaled[index];
    // On first use in this page, FontCache selects the font on the context, and the scaled font it
    // yields is referenced so it outlives later selections.
    if (!s) {
      fonts->select(cr, page->fonts[index]);
      s = cairo_scaled_font_reference(cairo_get_scaled_font(cr));
      shownFont = s;
      // The ASCII table is found by the scaled font pointer and is built only when that pointer is
      // new.
      std::unique_ptr<AsciiGlyphs>& table = asciiTables[s];
      if (!table) table = std::make_unique<AsciiGlyphs>(s);
      ascii[index] = table.get();
    } else if (shownFont != s) {
      cairo_set_scaled_font(cr, s);
      shownFont = s;
    }
    return s;
  }

  // ---- text ----

  void addText(const TextItem& t) {
    const Font& font = page->fonts[t.font];
    if (font.underline) {
      showUnderlined(t, font);
      return;
    }
    // Texts that are empty or only spaces add nothing and flush nothing.
    if (t.text.find_first_not_of(' ') == std::string::npos) return;  // blanks draw nothing
    // A waiting path is stroked first so that earlier rules are drawn before this text.
    flushPath();
    // All waiting runs share one colour, so a new colour sends the waiting texts out first.
    if (openRuns > 0 && runColor != t.color) flushTexts();
    // Takes a known scaled font without touching the context; the context's font is set only when
    // the run is shown.
    cairo_scaled_font_t* sf = scaled[t.font] ? scaled[t.font] : useFont(t.font);
    // With "  AB ", first is 2 and end is 4: only A and B are placed, at the x they have in the
    // whole text, each as a one-byte, one-glyph cluster.
    if (ascii[t.font]->covers(t.text)) {
      // The blanks around the text are left out; the glyphs keep their places.
      const size_t first = t.text.find_first_not_of(' ');
      const size_t end = t.text.find_last_not_of(' ') + 1;
      TextRun& run = runFor(t.font, t.baseline);
      runColor = t.color;
      ascii[t.font]->place(t.text, t.x, t.baseline, first, end, run.glyphs);
      run.utf8.append(t.text, first, end - first);
      run.clusters.insert(run.clusters.end(), end - first, cairo_text_cluster_t{1, 1});
      return;
    }
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
        sf, t.x, t.baseline, t.text.data(), static_cast<int>(t.text.size()), &glyphs, &glyphCount,
        &clusters, &clusterCount, &flags);
    // Runs are shown with forward clusters only, so backward clusters, like a failed conversion,
    // go to cairo_show_text directly.
    if (status != CAIRO_STATUS_SUCCESS || (flags & CAIRO_TEXT_CLUSTER_FLAG_BACKWARD)) {
      // Shown on its own, so that a text cairo refuses stops the drawing as it always did.
      cairo_glyph_free(glyphs);
      cairo_text_cluster_free(clusters);
      flushTexts();
      useFont(t.font);
      setColor(t.color);
      cairo_move_to(cr, t.x, t.baseline);
      cairo_show_text(cr, t.text.c_str());
      return;
    }
    TextRun& run = runFor(t.font, t.baseline);
    runColor = t.color;
    // Whole clusters of blanks are trimmed from both ends, moving the byte and glyph bounds
    // together so that text, glyphs and clusters stay in step.
    int firstCluster = 0, lastCluster = clusterCount, firstGlyph = 0, glyphEnd = glyphCount;
    size_t firstByte = 0, byteEnd = t.text.size();
    while (firstCluster < lastCluster &&
           isBlank(t.text.data() + firstByte, clusters[firstCluster].num_bytes)) {
      firstByte += static_cast<size_t>(clusters[firstCluster].num_bytes);
      firstGlyph += clusters[firstCluster].num_glyphs;
      ++firstCluster;
    }
    // Stops at firstCluster, so a text made only of blank clusters adds nothing to the run.
    while (lastCluster > firstCluster &&
           isBlank(t.text.data() + byteEnd - clusters[lastCluster - 1].num_bytes,
                   clusters[lastCluster - 1].num_bytes)) {
      byteEnd -= static_cast<size_t>(clusters[lastCluster - 1].num_bytes);
      glyphEnd -= clusters[lastCluster - 1].num_glyphs;
      --lastCluster;
    }
    run.utf8.append(t.text, firstByte, byteEnd - firstByte);
    run.glyphs.insert(run.glyphs.end(), glyphs + firstGlyph, glyphs + glyphEnd);
    run.clusters.insert(run.clusters.end(), clusters + firstCluster, clusters + lastCluster);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }

  // Finds the waiting run for this font and baseline, or else opens the next slot, reusing a
  // buffer left from an earlier flush or page.
  TextRun& runFor(uint16_t font, int baseline) {
    for (size_t i = 0; i < openRuns; ++i)
      if (runs[i].font == font && runs[i].baseline == baseline) return runs[i];
    if (openRuns == runs.size()) runs.emplace_back();
    TextRun& run = runs[openRuns++];
    run.font = font;
    run.baseline = baseline;
    run.utf8.clear();
    run.glyphs.clear();
    run.clusters.clear();
    return run;
  }

  void flushTexts() {
    if (openRuns == 0) return;
    setColor(runColor);
    for (size_t i = 0; i < openRuns; ++i) {
      TextRun& run = runs[i];
      if (run.glyphs.empty()) continue;
      useFont(run.font);
      // One call per run: font and baseline are shared by the run, and each glyph carries its own
      // x.
      cairo_show_text_glyphs(cr, run.utf8.data(), static_cast<int>(run.utf8.size()),
                             run.glyphs.data(), static_cast<int>(run.glyphs.size()),
                             run.clusters.data(), static_cast<int>(run.clusters.size()),
                             cairo_text_cluster_flags_t{});
    }
    // The run buffers stay allocated so that runFor can reuse them.
    openRuns = 0;
  }

  // An underlined text, shown with its line as it always was.
  void showUnderlined(const TextItem& t, const Font& font) {
    // The waiting texts and path go out first, since this text and its line are drawn at once.
    flush();
    useFont(t.font);
    setColor(t.color);
    cairo_move_to(cr, t.x, t.baseline);
    cairo_show_text(cr, t.text.c_str());
    double endX, endY;
    cairo_get_current_point(cr, &endX, &endY);
    // Turns the point size into thousandths of an inch and takes a fifteenth of it: 12 pt gives
    // 166.7 / 15 ≈ 11.1 units, and the line sits 22.2 units below the baseline.
    double thick = font.points * 1000.0 / 72.0 / 15.0;
    setLineWidth(thick);
    cairo_move_to(cr, t.x, t.baseline + 2 * thick);
    cairo_line_to(cr, endX, t.baseline + 2 * thick);
    cairo_stroke(cr);
  }

  // ---- rules and boxes ----

  // Starts or continues the path of the pen (width, colour).
  void penPath(int width, Color color) {
    flushTexts();
    // A different pen needs its own stroke, so the waiting path is stroked before the new segments
    // join.
    if (pathOpen && (pathWidth != width || pathColor != color)) flushPath();
    pathOpen = true;
    pathWidth = width;
    pathColor = color;
  }

  void flushPath() {
    if (!pathOpen) return;
    setColor(pathColor);
    setLineWidth(pathWidth);
    cairo_stroke(cr);
    pathOpen = false;
  }

  void addLine(const LineItem& l) {
    // Lines without colour or width are dropped and leave any waiting path open.
    if (l.color == kNoColor || l.penWidth <= 0) return;
    penPath(l.penWidth, l.color);
    cairo_move_to(cr, l.x1, l.y1);
    cairo_line_to(cr, l.x2, l.y2);
  }

  void addBox(const BoxItem& b) {
    const bool outlined = b.pen != kNoColor && b.penWidth > 0;
    // Unfilled outlined boxes join the pen's path like rules do.
    if (b.fill == kNoColor) {
      if (!outlined) return;
      penPath(b.penWidth, b.pen);
      cairo_rectangle(cr, b.at.x, b.at.y, b.at.w, b.at.h);
      return;
    }
    // A fill uses the whole current path, so waiting items go out before the rectangle is added.
    flush();
    cairo_rectangle(cr, b.at.x, b.at.y, b.at.w, b.at.h);
    setColor(b.fill);
    if (!outlined) {
      cairo_fill(cr);
      return;
    }
    // Filled and then outlined from the same rectangle, so the outline lies over the fill.
    cairo_fill_preserve(cr);
    setColor(b.pen);
    setLineWidth(b.penWidth);
    cairo_stroke(cr);
  }

  void addArrow(const ArrowItem& a) {
    flush();
    setColor(a.color);
    cairo_move_to(cr, a.at.x, a.at.y);
    cairo_line_to(cr, a.at.x + a.at.w, a.at.y + a.at.h / 2.0);
    cairo_line_to(cr, a.at.x, a.at.y + a.at.h);
    cairo_close_path(cr);
    cairo_fill(cr);
  }

  void addImage(const ImageItem& im, ImageCache& images) {
    // Flushed even when the picture is then skipped.
    flush();
    cairo_surface_t* s = images.surface(im.image);
    if (!s || im.at.w <= 0 || im.at.h <= 0) return;
    int pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
    cairo_save(cr);
    cairo_translate(cr, im.at.x, im.at.y);
    // Maps the surface's pixels onto the item's box: a 200×100 picture in a 1000×500 box scales by
    // 5 each way.
    cairo_scale(cr, static_cast<double>(im.at.w) / pw, static_cast<double>(im.at.h) / ph);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, pw, ph);
    cairo_fill(cr);
    cairo_restore(cr);  // the colour, font and line width of before come back
  }
};

PagePainter::PagePainter() : batch_(std::make_unique<Batch>()) {}
PagePainter::~PagePainter() = default;

void PagePainter::paint(cairo_t* cr, const Page& page) {
  cairo_save(cr);
  // These settings last only until the cairo_restore at the end.
  cairo_set_font_options(cr, reportFontOptions());
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  // Clears any path the caller left, so that it is not stroked with the page's first rules.
  cairo_new_path(cr);
  Batch& b = *batch_;
  b.begin(cr, page, fonts_);
  for (const PageItem& item : page.items) {
    if (const auto* t = std::get_if<TextItem>(&item)) {
      b.addText(*t);
    } else if (const auto* l = std::get_if<LineItem>(&item)) {
      b.addLine(*l);
    } else if (const auto* box = std::get_if<BoxItem>(&item)) {
      b.addBox(*box);
    } else if (const auto* im = std::get_if<ImageItem>(&item)) {
      b.addImage(*im, images_);
    } else if (const auto* a = std::get_if<ArrowItem>(&item)) {
      b.addArrow(*a);
    }
  }
  // Sends out what still waits and releases the page's font references before the context is
  // restored.
  b.end();
  cairo_restore(cr);
}

}  // namespace rt::report

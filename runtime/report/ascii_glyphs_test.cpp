// The ASCII glyph table must give exactly what cairo's own text functions give, or a page would
// shift by a rounding between the layout, the preview and the PDF.
#include "runtime/report/ascii_glyphs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/report/cairo_fonts.h"

namespace rt::report {
namespace {

std::vector<std::string> sampleTexts() {
  std::vector<std::string> texts = {"",
                                    " ",
                                    "Gross Pay:",
                                    "     1,234.56",
                                    "            ",
                                    "07/15/24",
                                    "WILLIAMSON, ALEXANDRA",
                                    "Earning 24+",
                                    "(12.50)",
                                    "~!@#$%^&*()_+{}|:\"<>?`-=[]\\;',./"};
  std::string all;
  // Runs from 0x20 up to 0x7E, the exact range the table covers, giving all 95 printable
  // characters once each.
  for (char c = 0x20; c < 0x7F; ++c) all += c;
  texts.push_back(all);
  // The fixed seed gives the same 200 random strings, 1 to 60 printable characters long, on every
  // run.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> ch(0x20, 0x7E), len(1, 60);
  for (int i = 0; i < 200; ++i) {
    std::string s(static_cast<size_t>(len(random)), ' ');
    for (char& c : s) c = static_cast<char>(ch(random));
    texts.push_back(s);
  }
  return texts;
}

TEST(AsciiGlyphs, WidthsAndPlacesAreCairosOwn) {
  const Font fonts[] = {
      {"Arial", 8}, {"Arial", 10, true}, {"Times New Roman", 9, false, true}, {"Courier New", 10}};
  // Scaled fonts as the measurer makes them and as a PDF page at 72/1000 and a preview at 96 dpi
  // make them.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
  cairo_t* cr = cairo_create(surface);
  FontCache cache;
  for (const Font& font : fonts) {
    SCOPED_TRACE(font.face);
    // Each face is checked in three scaled fonts: the cache's own with an identity device matrix,
    // and two selected under the PDF and preview scales. A reference is taken on each so it
    // outlives cairo_restore, and it is dropped once its checks end.
    std::vector<cairo_scaled_font_t*> scaledFonts = {
        cairo_scaled_font_reference(cache.scaled(font))};
    for (const double scale : {0.072, 0.096}) {
      cairo_save(cr);
      cairo_scale(cr, scale, scale);
      cache.select(cr, font);
      scaledFonts.push_back(cairo_scaled_font_reference(cairo_get_scaled_font(cr)));
      cairo_restore(cr);
    }
    for (cairo_scaled_font_t* sf : scaledFonts) {
      const AsciiGlyphs table(sf);
      for (const std::string& text : sampleTexts()) {
        // Every sample is printable ASCII, so a table that refused one would leave the comparisons
        // below testing nothing.
        ASSERT_TRUE(table.covers(text)) << text;
        cairo_text_extents_t e;
        cairo_scaled_font_text_extents(sf, text.c_str(), &e);
        // Exact equality is intended: the table must sum the same advances in the same order as
        // cairo, which gives the same double.
        EXPECT_EQ(table.width(text), e.x_advance) << text;

        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        // The origin lies far from zero, so a placement that dropped x or y would show.
        ASSERT_EQ(cairo_scaled_font_text_to_glyphs(sf, 1234, 5678, text.data(),
                                                   static_cast<int>(text.size()), &glyphs, &count,
                                                   nullptr, nullptr, nullptr),
                  CAIRO_STATUS_SUCCESS);
        std::vector<cairo_glyph_t> placed;
        table.place(text, 1234, 5678, 0, text.size(), placed);
        ASSERT_EQ(placed.size(), static_cast<size_t>(count)) << text;
        for (int i = 0; i < count; ++i) {
          EXPECT_EQ(placed[i].index, glyphs[i].index) << text << " " << i;
          EXPECT_EQ(placed[i].x, glyphs[i].x) << text << " " << i;
          EXPECT_EQ(placed[i].y, glyphs[i].y) << text << " " << i;
        }
        // Part of a text keeps the places the characters have in the whole.
        if (count > 4) {
          placed.clear();
          table.place(text, 1234, 5678, 2, text.size() - 1, placed);
          ASSERT_EQ(placed.size(), static_cast<size_t>(count - 3));
          EXPECT_EQ(placed.front().x, glyphs[2].x);
          EXPECT_EQ(placed.back().x, glyphs[count - 2].x);
        }
        cairo_glyph_free(glyphs);
      }
      cairo_scaled_font_destroy(sf);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST(AsciiGlyphs, OtherBytesAreLeftToCairo) {
  FontCache cache;
  // Taken from the cache, so this is the table the measurer uses.
  const AsciiGlyphs& table = cache.ascii(Font{"Arial", 8});
  EXPECT_TRUE(table.covers("Harbor Point Supply Co."));
  // A single byte outside 0x20 to 0x7E, such as a tab, newline, DEL or any byte above 0x7F, makes
  // the whole text uncovered, even among printable neighbours.
  for (const std::string text : {"Caf\xC3\xA9", "A\tB", "line\n", "\x7F", "A\xE9 Ltd"})
    EXPECT_FALSE(table.covers(text)) << text;
}

}  // namespace
}  // namespace rt::report

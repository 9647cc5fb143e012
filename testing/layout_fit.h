#pragma once
// What the layout-fit tests of the report libraries share: a printer that keeps every printed
// page, the texts of a page that are drawn over or against another or off the paper, and
// ordinary mixed-case text of a given length to fill a field with. Used by tests only.

#include <memory>
#include <string>
#include <vector>

#include "runtime/report/page.h"
#include "runtime/report/printer_service.h"

namespace qev_testing {

// Keeps every printed page.
class PagePrinter : public rt::report::PrinterService {
 public:
  rt::report::PrintResult print(const rt::report::PrintJob& job) override;
  std::vector<rt::report::Page> pages;
};

// A caption's value may follow close after its colon; any other two texts on a line keep about
// a blank and a half apart, or they read as one word.
inline constexpr double kAfterColon = 15;
inline constexpr double kBetweenTexts = 45;
// One blank of Arial 8: the least that keeps two texts apart, where a layout's columns leave no
// more (the one-line check register's amounts and status).
inline constexpr double kOneBlank = 30;
// A quarter inch of paper each side that a printer may not reach.
inline constexpr int kPaperMargin = 250;
// A text keeps this far from a box's border.
inline constexpr double kFromBorder = 20;

// The texts of a page drawn over or against another on their line, against a box's border, past
// the right end of the page's rules, or beyond the printable width; one message each. Texts
// not ending in a colon keep `between` apart.
std::vector<std::string> crowdedTexts(const rt::report::Page& page, double between = kBetweenTexts);

// `length` characters of ordinary mixed-case text, words and blanks as a name or a title has
// them ("Northwind Paper Company of Portland..."), never ending in a blank.
std::string mixedCaseText(size_t length);

// The texts among `whole` that no page draws as they are (a text cut short, or not printed).
std::vector<std::string> textsNotDrawnWhole(const std::vector<rt::report::Page>& pages,
                                            const std::vector<std::string>& whole);

}  // namespace qev_testing

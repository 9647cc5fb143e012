/*
 * Checks that text on printed report pages fits. PagePrinter keeps the pages a print job would
 * send. crowdedTexts measures every text item on one page against the paper margins, the rules,
 * the vertical borders and its neighbours, and returns one message per fault. textsNotDrawnWhole
 * finds expected texts that never appear as a single item.
 */
#include "testing/layout_fit.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <variant>

#include "runtime/core/strings.h"
#include "runtime/core/text_measure.h"

namespace qev_testing {

using rt::report::Page;
using rt::report::TextItem;

// Reads each page file back instead of printing and reports success.
rt::report::PrintResult PagePrinter::print(const rt::report::PrintJob& job) {
  for (const std::string& file : job.pages) pages.push_back(rt::report::readPageFile(file));
  return {true, "test", ""};
}

std::vector<std::string> crowdedTexts(const Page& page, double between) {
  struct Drawn {
    std::string text;  // without the blanks around it
    double left, right;
    int baseline;
  };
  const auto measurer = rt::textMeasurer();
  std::vector<Drawn> drawn;
  std::vector<std::string> faults;
  std::vector<rt::report::LineItem> borders;  // vertical lines
  int rulesEnd = 0;                           // the right end of the widest horizontal rule
  for (const auto& item : page.items)
    if (const auto* l = std::get_if<rt::report::LineItem>(&item)) {
      // Only straight lines count: vertical ones are borders, horizontal ones rules, slanted ones
      // ignored.
      if (l->x1 == l->x2)
        borders.push_back(*l);
      else if (l->y1 == l->y2)
        rulesEnd = std::max(rulesEnd, std::max(l->x1, l->x2));
    }
  for (const auto& item : page.items)
    if (const auto* t = std::get_if<TextItem>(&item)) {
      const std::string text = rt::clip(t->text);
      const size_t first = text.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      const rt::Font& font = page.fonts[t->font];
      // Leading blanks are measured and skipped, so "  12" starts where the 1 is drawn.
      const double left = t->x + measurer->width(text.substr(0, first), font);
      const double right = t->x + measurer->width(text, font);
      drawn.push_back({text.substr(first), left, right, t->baseline});
      if (left < kPaperMargin || right > page.width - kPaperMargin)
        faults.push_back(text + " leaves the paper");
      if (rulesEnd > 0 && right > rulesEnd)
        faults.push_back("\"" + text.substr(first) + "\" runs past the rule");
      // A border counts when its span overlaps the text from baseline to top and lies within
      // kFromBorder of either end.
      const double top = t->baseline - measurer->ascent(font);
      for (const auto& b : borders)
        if (std::min(b.y1, b.y2) < t->baseline && std::max(b.y1, b.y2) > top &&
            b.x1 > left - kFromBorder && b.x1 < right + kFromBorder)
          faults.push_back("\"" + text.substr(first) + "\" meets a border at x " +
                           std::to_string(b.x1));
    }
  std::sort(drawn.begin(), drawn.end(),
            [](const Drawn& a, const Drawn& b) { return a.left < b.left; });
  // After sorting by left edge, a is never right of b, so only a's right end is checked against
  // b's left.
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      const Drawn& a = drawn[i];
      const Drawn& b = drawn[j];
      // Baselines more than 60 apart are separate lines: 1000 and 1050 are compared, 1000 and 1070
      // are not.
      if (std::abs(a.baseline - b.baseline) > 60) continue;
      const double gap = a.text.back() == ':' ? kAfterColon : between;
      if (a.right + gap > b.left) faults.push_back("\"" + a.text + "\" meets \"" + b.text + "\"");
    }
  return faults;
}

std::string mixedCaseText(size_t length) {
  static const std::string kWords =
      "Northwind Paper Company of Portland, Harbor Point Supply and Marine Hardware of Salem ";
  std::string text;
  while (text.size() < length) text += kWords;
  text.resize(length);
  // A trailing blank becomes a letter, so the text keeps its length and ends drawn.
  if (!text.empty() && text.back() == ' ') text.back() = 'e';
  return text;
}

std::vector<std::string> textsNotDrawnWhole(const std::vector<Page>& pages,
                                            const std::vector<std::string>& whole) {
  std::set<std::string> drawn;
  for (const Page& page : pages)
    for (const auto& item : page.items)
      if (const auto* t = std::get_if<TextItem>(&item)) {
        const std::string text = rt::clip(t->text);
        const size_t first = text.find_first_not_of(' ');
        // Leading blanks are dropped, so a padded text still matches.
        if (first != std::string::npos) drawn.insert(text.substr(first));
      }
  std::vector<std::string> missing;
  for (const std::string& text : whole)
    if (!drawn.count(text)) missing.push_back(text);
  return missing;
}

}  // namespace qev_testing

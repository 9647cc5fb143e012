// The six register layouts printed over checks with the widest values they can show (the longest
// name, negative and positive Social Security percents, every amount as wide as its picture, a
// full earnings table): on every page no text is drawn over or against another on its line, none
// meets a box's border or runs past the band's rule, and none leaves the paper's printable width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/strings.h"
#include "runtime/report/page.h"
#include "runtime/report/printer_service.h"
#include "travune/layouts/line_folding.h"
#include "travune/travune_test_support.h"

namespace travune {
namespace {

using rt::report::Page;
using rt::report::TextItem;

// Keeps every printed page.
class PagePrinter : public rt::report::PrinterService {
 public:
  rt::report::PrintResult print(const rt::report::PrintJob& job) override {
    for (const std::string& file : job.pages) pages.push_back(rt::report::readPageFile(file));
    return {true, "test", ""};
  }
  std::vector<Page> pages;
};

// A caption's value may follow close after its colon; any other two texts on a line keep about
// a blank and a half apart, or they read as one word.
constexpr double kAfterColon = 15;
constexpr double kBetweenTexts = 45;
// A quarter inch of paper each side that a printer may not reach.
constexpr int kPaperMargin = 250;

// A text keeps this far from a box's border.
constexpr double kFromBorder = 20;

// The texts of a page drawn over or against another on their line, against a box's border, past
// the right end of the page's rules, or beyond the printable width.
std::vector<std::string> crowdedTexts(const Page& page) {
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
      const double left = t->x + measurer->width(text.substr(0, first), font);
      const double right = t->x + measurer->width(text, font);
      drawn.push_back({text.substr(first), left, right, t->baseline});
      if (left < kPaperMargin || right > page.width - kPaperMargin)
        faults.push_back(text + " leaves the paper");
      if (rulesEnd > 0 && right > rulesEnd)
        faults.push_back("\"" + text.substr(first) + "\" runs past the rule");
      const double top = t->baseline - measurer->ascent(font);
      for (const auto& b : borders)
        if (std::min(b.y1, b.y2) < t->baseline && std::max(b.y1, b.y2) > top &&
            b.x1 > left - kFromBorder && b.x1 < right + kFromBorder)
          faults.push_back("\"" + text.substr(first) + "\" meets a border at x " +
                           std::to_string(b.x1));
    }
  std::sort(drawn.begin(), drawn.end(),
            [](const Drawn& a, const Drawn& b) { return a.left < b.left; });
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      const Drawn& a = drawn[i];
      const Drawn& b = drawn[j];
      if (std::abs(a.baseline - b.baseline) > 60) continue;
      const double gap = a.text.back() == ':' ? kAfterColon : kBetweenTexts;
      if (a.right + gap > b.left) faults.push_back("\"" + a.text + "\" meets \"" + b.text + "\"");
    }
  return faults;
}

class RegisterLayoutFitTest : public testing::RegisterReportFixture {
 protected:
  void SetUp() override {
    RegisterReportFixture::SetUp();
    pagePrinter = std::make_shared<PagePrinter>();
    rt::report::setPrinterService(pagePrinter);
  }

  // Check 1: the longest name, a direct deposit, amounts in the millions, full tables and a
  // positive percent; check 2: every amount as wide as its picture takes, negative; check 3: an
  // outstanding check whose base a deduction turns negative (-55.80% beside 55.80).
  void addPayroll() {
    addEmployee(1, "E00012345", "Wolfeschlegelsteinhausenbe", "Alexandrina Victoria Maria",
                "Bartholomew-Ann");
    addCheck({.id = 1,
              .no = 50475,
              .emp = "E00012345",
              .payroll = "WK1",
              .dept = "WHSE",
              .status = "C",
              .directDeposit = "Y",
              .gross = "1171234.18",
              .net = "842317.66",
              .ss = "7532.69",
              .med = "17614.97",
              .fwt = "145796.35",
              .swt = "60747.24",
              .lwt = "1559.93",
              .eic = "1065.00",
              .local = "PD"});
    const char* widest = "-8842317.66";  // millions, negative
    addCheck({.id = 2,
              .no = 50476,
              .emp = "E00012345",
              .payroll = "WK1",
              .dept = "WHSE",
              .gross = widest,
              .net = widest,
              .ss = widest,
              .med = widest,
              .extraMed = "0",
              .fwt = widest,
              .swt = widest,
              .lwt = widest,
              .eic = widest,
              .local = "PD"});
    addCheck({.id = 3,
              .no = 50477,
              .emp = "E00012345",
              .payroll = "WK1",
              .dept = "WHSE",
              .ss = "55.80"});
    const char* titles[] = {"REGULAR",  "OVERTIME", "HOLIDAY", "SHIFT 04",
                            "SHIFT 05", "SHIFT 06", "SHIFT 07"};
    for (int i = 0; i < 7; ++i)
      addEarning(1, i + 1, titles[i], "35042.41", "33.42000", "1171234.18");
    for (int i = 0; i < 7; ++i) addDeduction(1, i + 1, titles[i], "72690.37");
    addDepartment(1, "WHSE", "100.000");
    // A full table of the widest titles, the widest hours and rate, a row amount as wide as a table
    // holds first and the others small enough that the table's total still fits it.
    for (int i = 1; i <= kTableRows; ++i) {
      addEarning(2, i, "WWWWWWWWWWWW", "9999.99", "99999.99999",
                 i == 1 ? "-8999999.99" : "-9999.99");
      addDeduction(2, i, "WWWWWWWWWWWW", i == 1 ? "-8999999.99" : "-9999.99");
    }
    for (int i = 1; i <= kDepartmentRows; ++i)
      addDepartment(2, ("D" + std::to_string(i)).c_str(), "-999.999");
    addEarning(3, 1, "REGULAR", "80.00", "12.50000", "1000.00");
    addDeduction(3, 99, "MEDICAL", "1100.00");
    auto& d = glo::PA06PAYROLLDEDUCT;  // MEDICAL lowers the Social Security base
    d.Access.Open();
    d.clear();
    d.DeductAID = 99;
    d.DeductTitle = "MEDICAL";
    d.SSWageReductionFlag = "Y";
    d.Access.Insert();
    d.Access.Close();
  }

  std::shared_ptr<PagePrinter> pagePrinter;
};

TEST_F(RegisterLayoutFitTest, NoTextIsDrawnOverAnotherOrOffThePaper) {
  addPayroll();
  for (const auto& layout : testing::kEveryRegisterLayout) {
    SCOPED_TRACE(layout.name);
    pagePrinter->pages.clear();
    RegisterChoices m = choices();
    m.SsPc = 'Y';
    registerModule().assign(m);
    layout.run();
    ASSERT_FALSE(pagePrinter->pages.empty());
    for (const Page& page : pagePrinter->pages)
      for (const std::string& fault : crowdedTexts(page)) ADD_FAILURE() << fault;
  }
}

}  // namespace
}  // namespace travune

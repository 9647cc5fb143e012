// The six register layouts printed over checks with the widest values they can show (the longest
// name, negative and positive Social Security percents, every amount as wide as its picture, a
// full earnings table): on every page no text is drawn over or against another on its line, none
// meets a box's border or runs past the band's rule, none leaves the paper's printable width, and
// the group captions and the state and local tax captions print whole. Every text field of the
// layouts holds its declared length of ordinary mixed-case text, up to the next item on its line,
// and the one-line register prints a name its cell holds whole, and its widest amounts and totals
// a blank apart. Tax captions of codes of the widest letters ("Local Tax WA:") print whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/core/text_measure.h"
#include "runtime/data/database.h"
#include "runtime/report/layout_controls.h"
#include "runtime/report/page.h"
#include "runtime/report/printer_service.h"
#include "testing/layout_fit.h"
#include "travune/layouts/deductions_register.h"
#include "travune/layouts/detail_register.h"
#include "travune/layouts/earnings_register.h"
#include "travune/layouts/line_folding.h"
#include "travune/layouts/one_line_register.h"
#include "travune/layouts/register_bands.h"
#include "travune/layouts/register_report.h"
#include "travune/layouts/register_selection.h"
#include "travune/layouts/summary_register.h"
#include "travune/travune_test_support.h"

namespace travune {
namespace {

using qev_testing::crowdedTexts;
using qev_testing::kOneBlank;
using qev_testing::PagePrinter;
using rt::report::Page;

// How far apart two texts of a layout keep: a blank and a half, or in the one-line register, whose
// amounts and status fill their columns, one blank.
double betweenTexts(const std::string& layout) {
  return layout == "one line" ? qev_testing::kOneBlank : qev_testing::kBetweenTexts;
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
  // The four layouts that name the group in its caption ("DEPARTMENT WHSE TOTALS").
  const std::set<std::string> namedCaption = {"detail", "detail with rates", "detailed earnings",
                                              "detailed deductions"};
  for (const auto& layout : testing::kEveryRegisterLayout)
    for (const char* order : {"Payroll ID", "Employee ID", "Dept/Check #"}) {
      SCOPED_TRACE(std::string(layout.name) + ", " + order);
      pagePrinter->pages.clear();
      RegisterChoices m = choices(order);
      m.SsPc = 'Y';
      registerModule().assign(m);
      layout.run();
      ASSERT_FALSE(pagePrinter->pages.empty());
      if (m.order() == RegisterOrder::PayrollId)
        for (const Page& page : pagePrinter->pages)
          for (const std::string& fault : crowdedTexts(page, betweenTexts(layout.name)))
            ADD_FAILURE() << fault;
      std::vector<std::string> whole = {namedCaption.count(layout.name)
                                            ? namedSubtitle(m.order(), "WK1", "WHSE", "E00012345")
                                            : fixedSubtitle(m.order())};
      // Every layout but the one-line register captions the state and local tax of each check.
      if (std::string(layout.name) != "one line")
        whole.insert(whole.end(), {"State Tax OR:", "Local Tax PD:"});
      for (const std::string& cut : qev_testing::textsNotDrawnWhole(pagePrinter->pages, whole))
        ADD_FAILURE() << "the caption \"" << cut << "\" is not printed whole";
    }
}

// The one-line register prints a name as long as its cell holds (last, first and middle name, 41
// characters) whole, and the check type after it clear of a gross amount of nine whole digits.
TEST_F(RegisterLayoutFitTest, TheOneLineRegisterPrintsANameItsCellHoldsWhole) {
  const std::string name = "Wedgwood-Mowbray, Maximilian Wolfgang Amy";
  ASSERT_EQ(name.size(), 41u);
  addEmployee(1, "E00012345", "Wedgwood-Mowbray", "Maximilian Wolfgang", "Amy");
  addCheck({.id = 1, .no = 50475, .emp = "E00012345", .gross = "999999999.99"});
  registerModule().assign(choices());
  PrintCheckRegisterOneLineReport();
  ASSERT_FALSE(pagePrinter->pages.empty());
  for (const std::string& cut :
       qev_testing::textsNotDrawnWhole(pagePrinter->pages, {name, "Computer", "999999999.99"}))
    ADD_FAILURE() << "\"" << cut << "\" is not printed whole";
  for (const Page& page : pagePrinter->pages)
    for (const std::string& fault : crowdedTexts(page, kOneBlank)) ADD_FAILURE() << fault;
}

// The one-line register's widest amounts, and its totals of nine whole digits (with separators,
// wider than a check's amounts), stand a blank apart; the status stands at its column, 7427.
TEST_F(RegisterLayoutFitTest, TheOneLineRegistersWidestAmountsAndTotalsStandApart) {
  addEmployee(1, "E00012345", "Lee", "Ann", "");
  struct Case {
    const char* name;
    const char* gross;
    const char* net;
    std::vector<std::string> whole;  // amounts and totals as they print
  };
  const Case cases[] = {
      {"nine whole digits", "999999999.99", "999999999.99", {"999999999.99", "999,999,999.99"}},
      {"negative, eight whole digits",
       "-99999999.99",
       "-99999999.99",
       {"-99999999.99", "-99,999,999.99"}},
      {"gross wide, net small", "999999999.99", "1.00", {"999,999,999.99", "1.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Database::exec("DELETE FROM PA05CHECKHIST");
    addCheck({.id = 1, .no = 50475, .emp = "E00012345", .gross = c.gross, .net = c.net});
    pagePrinter->pages.clear();
    registerModule().assign(choices());
    PrintCheckRegisterOneLineReport();
    ASSERT_FALSE(pagePrinter->pages.empty());
    std::vector<std::string> whole = c.whole;
    whole.push_back("Outstand");
    for (const std::string& cut : qev_testing::textsNotDrawnWhole(pagePrinter->pages, whole))
      ADD_FAILURE() << "\"" << cut << "\" is not printed whole";
    for (const Page& page : pagePrinter->pages)
      for (const std::string& fault : crowdedTexts(page, kOneBlank)) ADD_FAILURE() << fault;
    bool statusAtColumn = false;
    for (const Page& page : pagePrinter->pages)
      for (const auto& item : page.items)
        if (const auto* t = std::get_if<rt::report::TextItem>(&item))
          if (rt::clip(t->text) == "Outstand") statusAtColumn = t->x == 260 + 7427;
    EXPECT_TRUE(statusAtColumn) << "the status stands at its column";
  }
}

// A check's state and local tax captions print whole for the codes of the widest letters, beside
// an ordinary amount, in every layout that captions them.
TEST_F(RegisterLayoutFitTest, TaxCaptionsOfWideCodesPrintWhole) {
  addEmployee(1, "E00012345", "Lee", "Ann", "");
  const std::pair<const char*, const char*> codes[] = {{"WV", "WA"}, {"MO", "WV"}, {"WA", "MO"}};
  uint32_t id = 0;
  std::vector<std::string> whole;
  for (const auto& [state, local] : codes) {
    ++id;
    addCheck({.id = id,
              .no = 50475 + id,
              .emp = "E00012345",
              .lwt = "12.34",
              .local = local,
              .state = state});
    whole.push_back(std::string("State Tax ") + state + ":");
    whole.push_back(std::string("Local Tax ") + local + ":");
  }
  for (const auto& layout : testing::kEveryRegisterLayout) {
    if (std::string(layout.name) == "one line") continue;
    SCOPED_TRACE(layout.name);
    pagePrinter->pages.clear();
    registerModule().assign(choices());
    layout.run();
    for (const std::string& cut : qev_testing::textsNotDrawnWhole(pagePrinter->pages, whole))
      ADD_FAILURE() << "the caption \"" << cut << "\" is not printed whole";
    for (const Page& page : pagePrinter->pages)
      for (const std::string& fault : crowdedTexts(page)) ADD_FAILURE() << fault;
  }
}

// In the two layouts with amounts in three lines, the third and fourth columns' captions stand
// clear of the value before them (the check number, an amount right-aligned in its cell): two
// blanks at least, or the value and the caption read as one phrase ("000050001 Deductions:",
// "2,942.99 State Tax OR:").
TEST_F(RegisterLayoutFitTest, TheAmountLinesColumnsStandApart) {
  addEmployee(1, "E00012345", "Lee", "Ann", "");
  addCheck({.id = 1,
            .no = 50001,
            .emp = "E00012345",
            .directDeposit = "Y",
            .gross = "2942.99",
            .fwt = "312.40",
            .lwt = "12.34",
            .local = "PD",
            .state = "OR"});
  const auto measurer = rt::textMeasurer();
  for (const auto& layout : testing::kEveryRegisterLayout) {
    const std::string name = layout.name;
    if (name != "detailed earnings" && name != "detailed deductions") continue;
    SCOPED_TRACE(name);
    pagePrinter->pages.clear();
    registerModule().assign(choices());
    layout.run();
    ASSERT_FALSE(pagePrinter->pages.empty());
    for (const Page& page : pagePrinter->pages) {
      struct Drawn {
        std::string text;
        double left, right;
        int baseline;
      };
      std::vector<Drawn> drawn;
      for (const auto& item : page.items)
        if (const auto* t = std::get_if<rt::report::TextItem>(&item)) {
          const std::string text = rt::clip(t->text);
          const size_t first = text.find_first_not_of(' ');
          if (first == std::string::npos) continue;
          const rt::Font& font = page.fonts[t->font];
          drawn.push_back({text.substr(first), t->x + measurer->width(text.substr(0, first), font),
                           t->x + measurer->width(text, font), t->baseline});
        }
      for (const Drawn& caption : drawn) {
        if (caption.text.back() != ':' || caption.left > 260 + 5000) continue;
        for (const Drawn& before : drawn)
          if (std::abs(before.baseline - caption.baseline) <= 60 && before.text.back() != ':' &&
              before.right <= caption.left && before.right + 2 * kOneBlank > caption.left)
            ADD_FAILURE() << "\"" << before.text << " " << caption.text
                          << "\": " << caption.left - before.right << " apart";
      }
    }
  }
}

// A text field's length as its picture declares it ("@s25": 25); 0 for any other control.
int declaredLength(const rt::report::Control& c) {
  if (c.kind != rt::report::ControlKind::String || c.name.empty() || c.picture.empty()) return 0;
  const rt::Picture p = rt::Picture::parse(c.picture);
  return p.kind() == rt::Picture::Kind::String ? p.width() : 0;
}

// The widest text a picture shows: a number as long as it holds, with its sign, separators and
// decimals; for any other picture as many digits as it takes characters.
std::string widestValue(const rt::Picture& p) {
  const auto measurer = rt::textMeasurer();
  const rt::Font font = rt::report::arial(8);
  if (p.kind() != rt::Picture::Kind::Number)
    return std::string(static_cast<size_t>(p.width()), '0');
  std::string widest;
  for (int digits = 1; digits <= 15; ++digits)
    for (const char* sign : {"", "-"}) {
      const std::string shown = rt::clip(
          p.format(rt::Value(*rt::Decimal::parse(sign + std::string(digits, '9') + ".99"))));
      const size_t first = shown.find_first_not_of(' ');
      if (first == std::string::npos || shown.find('#') != std::string::npos) continue;
      if (measurer->width(shown.substr(first), font) > measurer->width(widest, font))
        widest = shown.substr(first);
    }
  return widest;
}

// How far right of x0 a text of the line starting at `line` may run in the band: up to the
// nearest text after it (at its widest: a number as wide as its picture) less a blank and a half,
// a box's side or a vertical line less a border's distance, or the band's end and the paper's
// printable width.
double roomOnLine(const rt::report::ReportLayout& layout, const rt::report::Band& band,
                  const rt::report::Control& self) {
  using rt::report::ControlKind;
  using rt::report::Justify;
  const auto measurer = rt::textMeasurer();
  const bool onPage = band.kind == rt::report::BandKind::PageHeader ||
                      band.kind == rt::report::BandKind::PageFooter ||
                      band.kind == rt::report::BandKind::Form;
  const int bandX = onPage ? band.at.x : layout.body.x;
  double end = std::min(band.at.w, layout.page.w - qev_testing::kPaperMargin - bandX);
  const int y = self.at.y;
  for (const rt::report::Control& o : band.controls) {
    if (&o == &self) continue;
    const bool boxed = o.kind == ControlKind::Box || o.kind == ControlKind::GroupBox;
    const bool upright = o.kind == ControlKind::Line && o.at.w == 0;
    if (boxed || upright) {
      if (o.at.y >= y || o.at.y + o.at.h <= y) continue;
      for (int side : {o.at.x, o.at.x + (boxed ? o.at.w : 0)})
        if (side > self.at.x) end = std::min(end, side - qev_testing::kFromBorder);
      continue;
    }
    const bool text = o.kind == ControlKind::String || o.kind == ControlKind::PageNumber ||
                      o.kind == ControlKind::RunDate || o.kind == ControlKind::RunTime;
    if (!text || std::abs(o.at.y - y) >= 60) continue;
    const rt::Font& font = o.font ? *o.font : band.font ? *band.font : layout.font;
    double widest = 0;
    if (o.name.empty() && !o.text.empty())
      widest = measurer->width(o.text, font);
    else if (!o.picture.empty())
      widest = measurer->width(widestValue(rt::Picture::parse(o.picture)), font);
    double left = o.at.x;
    if (o.at.w > 0 && (o.justify == Justify::Right || o.justify == Justify::Decimal))
      left = o.at.x + o.at.w - widest;
    else if (o.at.w > 0 && o.justify == Justify::Center)
      left = o.at.x + (o.at.w - widest) / 2;
    if (left > self.at.x) end = std::min(end, left - qev_testing::kBetweenTexts);
  }
  return end - self.at.x;
}

TEST_F(RegisterLayoutFitTest, EveryTextFieldHoldsItsDeclaredLengthUpToTheNextItemOnItsLine) {
  // Each field is filled, as the register fills it, with its declared length of ordinary
  // mixed-case text: it prints whole where its line has room for it, and where it has not it is
  // cut at the next item, not before; it never runs into the next item.
  constexpr double kLetter = 60;  // about one letter of Arial 8
  RegisterChoices withPercent = choices();
  withPercent.SsPc = 'Y';
  const RegisterReportDefinition all[] = {
      summaryRegisterDefinition(),     oneLineRegisterDefinition(),
      earningsRegisterDefinition(),    deductionsRegisterDefinition(withPercent),
      detailRegisterDefinition(false), detailRegisterDefinition(true)};
  const auto measurer = rt::textMeasurer();
  for (const RegisterReportDefinition& d : all) {
    SCOPED_TRACE(d.procedureName);
    rt::report::Report report(d.layout);
    for (size_t b = 0; b < d.layout.bands.size(); ++b) {
      const rt::report::Band& band = d.layout.bands[b];
      for (size_t i = 0; i < band.controls.size(); ++i) {
        const rt::report::Control& c = band.controls[i];
        const int length = declaredLength(c);
        if (length == 0 || c.justify != rt::report::Justify::Left || c.at.w <= 0) continue;
        const std::string fill = qev_testing::mixedCaseText(static_cast<size_t>(length));
        bands::BandWriter(report, band.name).text({static_cast<int>(b), static_cast<int>(i)}, fill);
        const std::string shown = report.control({static_cast<int>(b), static_cast<int>(i)}).text;
        const rt::Font& font = c.font ? *c.font : band.font ? *band.font : d.layout.font;
        const double need = measurer->width(fill, font);
        const double room = roomOnLine(d.layout, band, c);
        const std::string where = band.name + " " + c.name + " (" + std::to_string(length) +
                                  " characters, cell " + std::to_string(c.at.w) + ", room " +
                                  std::to_string(static_cast<int>(room)) + ")";
        if (shown != fill && need <= room)
          ADD_FAILURE() << where << " cuts \"" << fill << "\" to \"" << shown
                        << "\" where its line has room for it";
        else if (shown != fill && c.at.w < room - kLetter)
          ADD_FAILURE() << where << " cuts \"" << fill << "\" to \"" << shown
                        << "\" short of the next item";
        else if (shown == fill && need > room)
          ADD_FAILURE() << where << " runs \"" << fill << "\" into the next item";
      }
    }
  }
}

}  // namespace
}  // namespace travune

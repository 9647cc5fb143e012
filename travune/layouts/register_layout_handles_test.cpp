// The six register layouts resolve, when they are built, every control their printer fills; a
// control a band lacks fails there, naming it; and a value a band shows twice (the detail
// register's total deductions) is filled in both places, no other name standing twice in a band.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "travune/layouts/deductions_register.h"
#include "travune/layouts/detail_register.h"
#include "travune/layouts/earnings_register.h"
#include "travune/layouts/layout_printer.h"
#include "travune/layouts/one_line_register.h"
#include "travune/layouts/register_report.h"
#include "travune/layouts/summary_register.h"

namespace travune {
namespace {

// Builds the six register definitions in a fixed order. The deductions register is built from
// choices whose SsPc is 'Y', the same way the fit test builds it, so its layout is checked with
// the Social Security percent choice set.
std::vector<RegisterReportDefinition> allDefinitions() {
  RegisterChoices withPercent;
  withPercent.SsPc = 'Y';
  std::vector<RegisterReportDefinition> all;
  all.push_back(summaryRegisterDefinition());
  all.push_back(oneLineRegisterDefinition());
  all.push_back(earningsRegisterDefinition());
  all.push_back(deductionsRegisterDefinition(withPercent));
  all.push_back(detailRegisterDefinition(false));
  all.push_back(detailRegisterDefinition(true));
  return all;
}

// Resolving the handles must find every control the printer fills. Each subtotal amount must pair
// with the total of the same position: dropping the subtotal name's last three characters and
// adding "TOTAL" gives the total's name, so "LOC:ABCxyz" pairs with "LOC:ABCTOTAL".
TEST(RegisterLayoutHandles, EveryLayoutResolvesTheControlsItsPrinterFills) {
  const std::vector<RegisterReportDefinition> all = allDefinitions();
  ASSERT_EQ(all.size(), 6u);
  for (const RegisterReportDefinition& d : all) {
    SCOPED_TRACE(d.procedureName);
    const auto h = LayoutPrinter::Handles::resolve(d.layout, d.cells);
    EXPECT_EQ(d.layout.control(h.company).name, "PACO:COMPANYNAME");
    EXPECT_EQ(d.layout.control(h.subtitle).name, "LOC:SUBTITLE");
    EXPECT_EQ(d.layout.control(h.totals.checks).name, "LOC:CHECKCNT");
    // Both handle lists must be as long as the definition's totals before the loop below indexes
    // them. ASSERT stops this definition here, so the loop never reads past either list.
    ASSERT_EQ(h.subtotal.amounts.size(), d.cells.totals.size());
    ASSERT_EQ(h.totals.amounts.size(), d.cells.totals.size());
    for (size_t i = 0; i < d.cells.totals.size(); ++i) {
      const std::string sub = d.layout.control(h.subtotal.amounts[i]).name;
      const std::string total = d.layout.control(h.totals.amounts[i]).name;
      EXPECT_EQ(sub.substr(0, sub.size() - 3) + "TOTAL", total);
    }
    for (const rt::report::Band& band : d.layout.bands) {
      std::set<std::string> names;
      for (const rt::report::Control& c : band.controls) {
        if (!c.name.empty()) {
          // insert reports false for a name already seen in this band, so the first occurrence of
          // every name passes and only a repeat goes on to the checks below.
          if (names.insert(c.name).second) continue;
          // LOC:DEDTOT is the one name a band may hold twice; any other repeated name fails and
          // ends the check.
          ASSERT_EQ(c.name, "LOC:DEDTOT") << "twice in " << band.name;
          // The band's deduction row handles must hold both LOC:DEDTOT controls. The second handle
          // must be this very control, the repeat, compared by address. That proves both places
          // get filled.
          const auto rows = DeductionRowHandles::resolve(d.layout, band.name);
          ASSERT_EQ(rows.total.size(), 2u);
          EXPECT_EQ(&d.layout.control(rows.total[1]), &c);
        }
      }
    }
  }
}

// Each case renames one control to a name no band uses. Resolving must then throw
// std::out_of_range naming the original control. If resolve returns normally, the case fails.
TEST(RegisterLayoutHandles, AControlTheLayoutLacksFailsWhenTheHandlesAreResolved) {
  struct Case {
    const char* band;
    const char* control;
  };
  for (const Case& missing : {Case{"HEADER", "LOC:DATETITLE"}, Case{"SUBTOTAL", "LOC:SUBTITLE"},
                              Case{"TOTALS", "LOC:NETTOTAL"}, Case{"TOTALS", "LOC:EICTITLE"}}) {
    SCOPED_TRACE(missing.control);
    // A fresh summary definition for each case, so a rename from an earlier case cannot hide the
    // control this case removes.
    RegisterReportDefinition d = summaryRegisterDefinition();
    for (rt::report::Band& band : d.layout.bands)
      if (band.name == missing.band)
        for (rt::report::Control& c : band.controls)
          if (c.name == missing.control) c.name = "LOC:MISSPELT";
    try {
      LayoutPrinter::Handles::resolve(d.layout, d.cells);
      ADD_FAILURE() << "resolved without " << missing.control;
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find(missing.control), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace travune

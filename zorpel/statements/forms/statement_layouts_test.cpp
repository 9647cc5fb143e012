// Every statement layout has every control its printer sets, so a misspelt name fails here and
// not in a user's run.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zorpel/statements/forms/form_d_layout.h"
#include "zorpel/statements/forms/form_printer.h"
#include "zorpel/statements/forms/preliminary_statement_layout.h"
#include "zorpel/statements/preprinted/form_a_layout.h"
#include "zorpel/statements/preprinted/form_b_layout.h"
#include "zorpel/statements/preprinted/form_c_layout.h"

namespace zorpel {
namespace {

using rt::report::ReportLayout;

// True when any band of the layout carries the name; band order does not matter.
bool hasBand(const ReportLayout& layout, std::string_view name) {
  return std::any_of(layout.bands.begin(), layout.bands.end(),
                     [&](const auto& b) { return b.name == name; });
}

// A name that handle() throws on fails the test with that name attached, so the missing control is
// the one reported.
void expectControls(const ReportLayout& layout, const std::vector<std::string>& names) {
  for (const std::string& name : names) EXPECT_NO_THROW(layout.handle(name)) << name;
}

TEST(StatementLayouts, EachHasTheControlsItsPrinterSets) {
  // A form C layout shifted by alignFormC must keep every band and control, so the shifted copy is
  // checked alongside the plain one.
  ReportLayout shifted = formCLayout();
  alignFormC(shifted, 3, -2);
  const std::vector<std::string> headings(kStatementAgingHeadings.begin(),
                                          kStatementAgingHeadings.end());
  // Form D's printer sets the aging headings plus its company lines, message backs and logo; the
  // e-mail variant must carry the same set.
  std::vector<std::string> formD = headings;
  formD.insert(formD.end(), kFormDCompanyLines.begin(), kFormDCompanyLines.end());
  formD.insert(formD.end(), kFormDMessageBacks.begin(), kFormDMessageBacks.end());
  formD.push_back(kFormDLogo);
  const struct {
    const char* name;
    ReportLayout layout;
    std::vector<std::string> own;  // what the form's printer sets beyond the shared fields
  } forms[] = {
      {"A",
       formALayout(),
       {kFormAStubDate, kFormAStubCustCode, kFormAStubCustName, kFormAStubDueTotal,
        "LOC:PAGENUMBER", "LOC:REF2", "DQ:INVOICEBALANCESTUB"}},
      {"B", formBLayout(), headings},
      {"C", formCLayout(), headings},
      {"C shifted", std::move(shifted), headings},
      {"D", formDLayout(), formD},
      {"D for e-mail", formDLayout(emailFormDVariant()), formD},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    // resolve checks the fields every form shares; expectControls then checks the ones only this
    // form's printer sets.
    EXPECT_NO_THROW(StatementFormFields::resolve(form.layout));
    expectControls(form.layout, form.own);
    for (const char* band : {kStatementHeader, kStatementCustomerBefore, kStatementLine,
                             kStatementCustomerAfter, kStatementMessage, kStatementTotals})
      EXPECT_TRUE(hasBand(form.layout, band)) << band;
  }
  // The mask prints only its item lines and totals.
  EXPECT_TRUE(hasBand(formCMaskLayout(), kStatementLine));
  EXPECT_TRUE(hasBand(formCMaskLayout(), kStatementTotals));
}

TEST(StatementLayouts, FormDAndThePreliminaryReportResolveTheControlsTheirPrintersSet) {
  // Both the plain and the e-mail form D layouts must resolve each handle back to a control of the
  // expected name.
  for (const ReportLayout& layout : {formDLayout(), formDLayout(emailFormDVariant())}) {
    const FormDControls d = FormDControls::resolve(layout);
    EXPECT_EQ(layout.control(d.logo).name, kFormDLogo);
    // companyLines[i] is matched with kFormDCompanyLines[i], so the handles must follow the
    // constant arrays' order.
    for (size_t i = 0; i < d.companyLines.size(); ++i)
      EXPECT_EQ(layout.control(d.companyLines[i]).name, kFormDCompanyLines[i]);
    for (size_t i = 0; i < d.messageBacks.size(); ++i)
      EXPECT_EQ(layout.control(d.messageBacks[i]).name, kFormDMessageBacks[i]);
  }

  const ReportLayout prelim = preliminaryStatementLayout();
  const PreliminaryStatementControls p = PreliminaryStatementControls::resolve(prelim);
  // A sample of handles, each paired with the name it must resolve to. The arrays count from 0 and
  // the names from 1: address[3] is NAMEADDRPRTLINE4 and aging[0] is LOC:AGINGAMOUNT_1.
  const std::pair<rt::report::ControlHandle, const char*> named[] = {
      {p.companyName, "ARCMP:CompanyName"},
      {p.statementDate, "MOD:StatementDate"},
      {p.address[3], "NAMEADDRPRTLINE4"},
      {p.balance, "DQ:INVOICEBALANCE"},
      {p.message[1], "NAMEADDRPRT2LINE2"},
      {p.dueTotal, "LOC:CUSTDUETOTAL"},
      {p.agingHeadings[3], kPrelimAgingHeadings[3]},
      {p.aging[0], "LOC:AGINGAMOUNT_1"}};
  for (const auto& [handle, name] : named) EXPECT_EQ(prelim.control(handle).name, name);

  // A control missing from its band is named when the layout is resolved, not mid-run.
  ReportLayout noBack = formDLayout();
  // The second message back is erased from every band, so resolve must throw out_of_range at once
  // rather than during a run.
  for (auto& band : noBack.bands)
    std::erase_if(band.controls, [](const auto& c) { return c.name == kFormDMessageBacks[1]; });
  EXPECT_THROW(FormDControls::resolve(noBack), std::out_of_range);
  ReportLayout noTotal = preliminaryStatementLayout();
  for (auto& band : noTotal.bands)
    std::erase_if(band.controls, [](const auto& c) { return c.name == "LOC:CUSTDUETOTAL"; });
  EXPECT_THROW(PreliminaryStatementControls::resolve(noTotal), std::out_of_range);
}

TEST(StatementLayouts, AMissingFieldIsNamed) {
  ReportLayout layout = formBLayout();
  for (auto& band : layout.bands)
    std::erase_if(band.controls, [](const auto& c) { return c.name == "DQ:REFERENCE"; });
  // The FAIL catches a resolve that succeeds without the field; the catch checks that the
  // exception text names the control that is gone.
  try {
    StatementFormFields::resolve(layout);
    FAIL() << "resolved without DQ:REFERENCE";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("DQ:REFERENCE"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace zorpel

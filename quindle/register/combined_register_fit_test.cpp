// The combined check register printed with every field at its widest: each text field filled
// with its declared length of ordinary mixed-case text (bank account 15, payee code 9, payee name
// 40), every check type and status, amounts as wide as their picture takes. Every text prints
// whole, none is drawn over or against another on its line, and none leaves the paper.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "globaldata/ap_records.h"
#include "quindle/register/register_report.h"
#include "testing/layout_fit.h"
#include "testing/report_test_fixture.h"

namespace quindle {
namespace {

using qev_testing::mixedCaseText;

class CombinedRegisterFitTest : public qev_testing::ReportTestFixture {
 protected:
  CombinedRegisterFitTest() : ReportTestFixture("combined_register_fit_test", "REPORTS/CR") {}
  void SetUp() override {
    ReportTestFixture::SetUp();
    pages = std::make_shared<qev_testing::PagePrinter>();
    rt::report::setPrinterService(pages);
    auto& company = glo::AP01COMPANY;  // the run prints once per payables company
    ASSERT_EQ(company.Access.Open(), 0);
    company.clear();
    company.CompAID = 1;
    ASSERT_EQ(company.Access.TryInsert(), 0);
    company.Access.Close();
  }
  std::shared_ptr<qev_testing::PagePrinter> pages;
};

TEST_F(CombinedRegisterFitTest, EveryFieldPrintsWholeAndNoTextIsDrawnOverAnother) {
  const std::string account = mixedCaseText(15), payee = mixedCaseText(9), name = mixedCaseText(40);
  CombinedRegisterChoices choices;
  choices.criteria.order = RegisterOrder::CheckNumber;
  choices.criteria.bank = account;
  uint32_t number = 999999990;
  for (char type : {'C', 'P', 'M'})
    for (char status : {'V', 'O', 'C'}) {
      RegisterEntry e;
      e.checkNo = number += 2;  // every number breaks the sequence: each line has its mark
      e.bankAccount = account;
      e.checkDate = rt::makeDate(12, 28, 2024);
      e.checkType = type;
      e.payeeCode = payee;
      e.name = name + " and more than the line shows";
      e.netAmount = *rt::Decimal::parse(number == 999999992 ? "-89999999.99" : "-1.00");
      e.status = status;
      choices.entries.push_back(e);
    }
  const cmn::ReportResult result = runCombinedCheckRegister(choices, cmn::OutputPlan{});
  ASSERT_EQ(result.items, 9);
  ASSERT_FALSE(pages->pages.empty());
  for (const rt::report::Page& page : pages->pages)
    for (const std::string& fault : qev_testing::crowdedTexts(page)) ADD_FAILURE() << fault;
  for (const std::string& cut : qev_testing::textsNotDrawnWhole(
           pages->pages, {account, payee, name, "Computer", "DirPay", "Manual", "Void", "Outstand",
                          "Cleared", "-89,999,999.99", "999999992"}))
    ADD_FAILURE() << "\"" << cut << "\" is not printed whole";
}

}  // namespace
}  // namespace quindle

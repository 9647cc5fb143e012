#pragma once
// A small receivables company for the statement report tests: its own data folder, recorded
// message boxes, a recording printer and a scripted previewer. Used by tests only.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "runtime/report/page.h"
#include "runtime/report/page_output.h"
#include "testing/report_test_fixture.h"
#include "zorpel/statements/engine/statement_module.h"

namespace zorpel::testing {

using qev_testing::commandOutput;
using qev_testing::pdfText;
using qev_testing::RecordingPrinter;

// Statement date 1 March 2024; three customers:
//   C100 Baker Hardware, open item: invoice 1001 of 1,234.56 dated 45 days back, part paid
//        (-200.00), invoice 1002 of 50.25 dated 5 days back;
//   C200 Delta Farms, open item: invoice 2001 of 980.00 dated 100 days back;
//   C300 Idle Account, open item without items (skipped).
class StatementReportFixture : public qev_testing::ReportTestFixture {
 protected:
  static constexpr rt::Date kOldLastDate = 80000;

  StatementReportFixture() : ReportTestFixture("statement_report_test", "REPORTS/AR") {}

  void SetUp() override {
    ReportTestFixture::SetUp();
    statementDate = rt::makeDate(3, 1, 2024);
  }
  void onPreview(const rt::report::PreviewRequest& r) override {
    if (!r.pages.empty()) keepPng(r.pages.front());
  }

  void addCompany(char form = 'D') {
    auto& f = glo::AR01COMPANY;
    ASSERT_EQ(f.Access.Open(), 0);
    f.clear();
    f.CompanyName = "Acme Supply Co";
    f.Address1 = "100 Main Street";
    f.City = "Springfield";
    f.State = "IL";
    f.Zip = "62701";
    f.PhoneNumber = "2175550100";
    f.FaxNumber = "2175550199";
    f.Website = "www.acme.test";
    f.PrintCompanyFlag = "Y";
    f.PrintContactFlag = "Y";
    f.StatementForm = std::string(1, form);
    f.LastStatementDate = kOldLastDate;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  void addCustomer(const char* code, const char* name, const char* method = "O", const char* note = "") {
    auto& f = glo::AR02CUSTOMER;
    ASSERT_EQ(f.Access.Open(), 0);
    f.clear();
    f.CustCode = code;
    f.CustName = name;
    f.SortName = name;
    f.BillAddress1 = "1 Customer Way";
    f.BillCity = "Peoria";
    f.BillState = "IL";
    f.BillZip = "61602";
    f.Contact = "Pat Buyer";
    f.BillMethod = method;
    f.StatementNote1 = note;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  void addItem(const char* cust, const char* invoice, const char* type, int daysBack, long cents,
               const char* reference) {
    auto& f = glo::AR07OPENITEM;
    ASSERT_EQ(f.Access.Open(), 0);
    f.clear();
    f.CustCode = cust;
    f.Invoice = invoice;
    f.Type = type;
    f.TransDate = statementDate - daysBack;
    f.Reference = reference;
    f.Amount = rt::Decimal::fromUnits(cents, 2);
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  void addSmallCompany() {
    addCompany();
    addCustomer("C100", "Baker Hardware", "O", "Thank you for your business");
    addItem("C100", "1001", "1", 45, 123456, "Shelving");
    addItem("C100", "1001", "2", 20, -20000, "Check 5521");
    addItem("C100", "1002", "1", 5, 5025, "Fasteners");
    addCustomer("C200", "Delta Farms");
    addItem("C200", "2001", "1", 100, 98000, "Fencing");
    addCustomer("C300", "Idle Account");
  }

  StatementModule choices() const {
    StatementModule m;
    m.ReportOrderCode = 'C';
    m.DetailOrderCode = 'I';
    m.StatementDate = statementDate;
    m.LastStatementDate = kOldLastDate;
    m.ApqType = "All";
    return m;
  }

  rt::Date storedLastStatementDate() {
    auto& f = glo::AR01COMPANY;
    f.Access.Open();
    f.Access.SetFileOrder();
    const rt::Date d = f.Access.TryNext() == 0 ? rt::Date{f.LastStatementDate} : -1;
    f.Access.Close();
    return d;
  }
  // QEV_KEEP_REPORT_OUTPUT=<folder> keeps a PNG of the first previewed page for a look by eye.
  void keepPng(const std::string& pageFile) {
    const char* keep = std::getenv("QEV_KEEP_REPORT_OUTPUT");
    if (!keep || pngName.empty()) return;
    rt::report::renderPng(rt::report::readPageFile(pageFile), 100,
                          (std::filesystem::path(keep) / pngName).string());
  }

  rt::Date statementDate = 0;
  std::string pngName;
};

}  // namespace zorpel::testing

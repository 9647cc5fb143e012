#pragma once
// A receivables company for the collection-letter tests: aging periods 30, 60 and 90, customers
// with overdue balances, a stored letter text, a printer that keeps each page's text lines, and
// windows driven by scripts.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "runtime/core/clock.h"
#include "runtime/core/strings.h"
#include "runtime/ui/script.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "testing/report_test_fixture.h"
#include "zorpel/letters/collection_letter_module.h"

namespace zorpel::testing {

using qev_testing::PageTextPrinter;

// The data folder, message boxes, previewer and fonts come from the shared report fixture; the
// printer is one that keeps the text of each page.
class LetterFixture : public qev_testing::ReportTestFixture {
 protected:
  LetterFixture() : ReportTestFixture("letter_test", "REPORTS/AR") {}

  void SetUp() override {
    ReportTestFixture::SetUp();
    rt::setFixedNow(rt::makeDate(3, 5, 2024));
    printer = std::make_shared<PageTextPrinter>();
    rt::report::setPrinterService(printer);
    collectModule().assign(CollectModule{});
    for (glo::FileObject* f : files()) ASSERT_EQ(f->Access.Open(), 0);
  }
  void TearDown() override {
    for (glo::FileObject* f : files()) f->Access.Close();
    rt::clearFixedNow();
    glo::GLO_CURRENTCODE.clear();
    ReportTestFixture::TearDown();
  }
  static std::vector<glo::FileObject*> files() {
    return {&glo::AR01COMPANY, &glo::AR02CUSTOMER, &glo::AR19COLLECTLETTER};
  }

  void addCompany() {
    auto& f = glo::AR01COMPANY;
    f.clear();
    f.CompAID = 1;
    f.CompanyName = "Acme Supply Co";
    f.Address1 = "100 Main Street";
    f.City = "Springfield";
    f.State = "IL";
    f.Zip = "62701";
    f.AgingPeriod1 = 30;
    f.AgingPeriod2 = 60;
    f.AgingPeriod3 = 90;
    ASSERT_EQ(f.Access.TryInsert(), 0);
  }
  // A customer with its total due and the amounts over 30, 60 and 90 days.
  void addCustomer(const char* code, const char* contact, const char* total, const char* over1, const char* over2,
                   const char* over3, const char* zip = "61602") {
    auto& f = glo::AR02CUSTOMER;
    f.clear();
    f.CustCode = code;
    f.CustName = std::string(code) + " Hardware";
    f.SortName = code;
    f.Contact = contact;
    f.BillAddress1 = "1 Customer Way";
    f.BillCity = "Peoria";
    f.BillState = "IL";
    f.BillZip = zip;
    f.TotalDue = *rt::Decimal::parse(total);
    f.OverPeriod1Amount = *rt::Decimal::parse(over1);
    f.OverPeriod2Amount = *rt::Decimal::parse(over2);
    f.OverPeriod3Amount = *rt::Decimal::parse(over3);
    ASSERT_EQ(f.Access.TryInsert(), 0);
  }
  void addLetter(const std::string& text) {
    auto& f = glo::AR19COLLECTLETTER;
    f.clear();
    f.CollectionAID = 1;
    f.Text = text;
    ASSERT_EQ(f.Access.TryInsert(), 0);
  }
  std::string storedLetter() {
    auto& f = glo::AR19COLLECTLETTER;
    f.Access.SetFileOrder();
    return f.Access.TryNext() == 0 ? std::to_string(f.CollectionAID.get()) + "|" + f.Text.clipped() : "<none>";
  }

  // Runs `procedure` under `script`; returns the script's failure ("" when it played through).
  std::string run(void (*procedure)(), const std::string& script) {
    auto runner = rt::ui::ScriptRunner::fromString(script);
    runner->setWaitTimeout(std::chrono::milliseconds(2000));
    rt::ui::ScriptSession session(runner);
    try {
      procedure();
      runner->expectFinished();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  // Whether a page shows a line.
  static bool shows(const std::vector<std::string>& page, const std::string& line) {
    return std::find(page.begin(), page.end(), line) != page.end();
  }

  std::shared_ptr<PageTextPrinter> printer;  // in place of the shared fixture's recording printer
};

}  // namespace zorpel::testing

#pragma once
// Test support for the bank files and the check register: a fresh data folder with a few
// vendors, employees and checks added by one call each.
// Thread-safety: test code, one thread.

#include <gtest/gtest.h>

#include <string>

#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/pa_records.h"
#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"
#include "runtime/data/test_support.h"

namespace quindle::testing {

inline rt::Decimal money(const char* text) { return *rt::Decimal::parse(text); }

class CheckFiles : public rt::testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    for (auto* f : files()) ASSERT_EQ(f->Open(), 0);
    addVendor("V00001", "Acme Office Supply");
    addVendor("V00002", "Bend \"Paper\" Co");
    addEmployee("E001", "Smith", "Anna", "Marie");
    addEmployee("E002", "Jones", "Bob", "");
  }
  void TearDown() override {
    for (auto* f : files()) f->Close();
    DataFolderTest::TearDown();
  }
  static std::vector<rt::FileManager*> files() {
    return {&glo::AP06CHECKHISTORY.Access, &glo::AP02VENDOR.Access, &glo::AP06NONAPCHECKHEADER.Access,
            &glo::PA05CHECKHIST.Access,    &glo::PA02EMPLOYEE.Access, &glo::CHECKRECBANK.Access};
  }

  void addVendor(const char* code, const char* name) {
    auto& v = glo::AP02VENDOR;
    v.clear();
    v.VendCode = code;
    v.VendName = name;
    ASSERT_EQ(v.Access.TryInsert(), 0) << v.Access.Error();
  }
  void addEmployee(const char* id, const char* last, const char* first, const char* middle) {
    auto& e = glo::PA02EMPLOYEE;
    e.clear();
    e.EmpAID = ++employeeAid_;
    e.EmpID = id;
    e.LastName = last;
    e.FirstName = first;
    e.MiddleName = middle;
    ASSERT_EQ(e.Access.TryInsert(), 0) << e.Access.Error();
  }
  // A payables check; a non-vendor check (type "N" or "D") gets its payee header row.
  void addPayables(uint32_t number, rt::Date date, const char* amount, const char* vendor = "V00001",
                   const char* type = "C", const char* status = "O", const char* account = "1010",
                   const char* payee = "Walk-in Payee") {
    auto& c = glo::AP06CHECKHISTORY;
    c.clear();
    c.CheckAID = ++checkAid_;
    c.VendCode = vendor;
    c.BankAccount = account;
    c.CheckNo = number;
    c.CheckType = type;
    c.CheckDate = date;
    c.NetAmount = money(amount);
    c.Status = status;
    ASSERT_EQ(c.Access.TryInsert(), 0) << c.Access.Error();
    if (std::string(type) == "N" || std::string(type) == "D" || std::string(vendor) == "NON-AP") {
      auto& h = glo::AP06NONAPCHECKHEADER;
      h.clear();
      h.NonAPCheckAID = checkAid_;
      h.CheckAID = checkAid_;
      h.PayeeName = payee;
      ASSERT_EQ(h.Access.TryInsert(), 0) << h.Access.Error();
    }
  }
  struct Payroll {
    uint32_t number;
    rt::Date date;
    const char* amount;
    const char* employee = "E001";
    const char* status = "O";
    const char* voidFlag = "N";
    const char* directDeposit = "N";
    const char* manual = "N";
    const char* account = "1010";
  };
  void addPayroll(const Payroll& p) {
    auto& c = glo::PA05CHECKHIST;
    c.clear();
    c.CHECKHISTAID = ++payrollAid_;
    c.CheckNo = p.number;
    c.EmpID = p.employee;
    c.CheckIssueDate = p.date;
    c.NetAmount = money(p.amount);
    c.CheckStatus = p.status;
    c.VoidCheckFlag = p.voidFlag;
    c.DirectDepositFlag = p.directDeposit;
    c.ManualCheckFlag = p.manual;
    c.CashAccount = p.account;
    ASSERT_EQ(c.Access.TryInsert(), 0) << c.Access.Error();
  }
  void addBank(const char* account, const char* bankAccount, const char* usePay = "0") {
    auto& b = glo::CHECKRECBANK;
    b.clear();
    b.ACCOUNT = account;
    b.DESCRIPTION = "Operating Cash";
    b.BANKACCOUNT = bankAccount;
    b.BANKNAME = "First Bank";
    b.USEPAY = usePay;
    ASSERT_EQ(b.Access.TryInsert(), 0) << b.Access.Error();
  }

  static rt::Date day(int d) { return rt::makeDate(3, d, 2024); }

 private:
  int32_t checkAid_ = 0;
  int32_t employeeAid_ = 0;
  uint32_t payrollAid_ = 0;
};

}  // namespace quindle::testing

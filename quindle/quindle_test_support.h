#pragma once
// Test fixture of the reconciliation engine: a fresh data folder with small helpers that write
// the rows the loads read (bank account, ledger details, payables and payroll checks, vendors,
// employees) and the adjustments, and a dump of whole tables to compare before and after.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/pa_records.h"
#include "runtime/core/decimal.h"
#include "runtime/data/database.h"
#include "runtime/data/test_support.h"

namespace quindle::testing {

inline rt::Decimal money(const char* text) { return *rt::Decimal::parse(text); }

class ReconFixture : public rt::testing::DataFolderTest {
 protected:
  static constexpr const char* kBank = "1010-00";
  static constexpr const char* kOffset = "6500-00";
  static constexpr rt::Date kPeriodEnd = 80000;

  void addBank(const char* account, const char* useGl, const char* useAp, const char* usePay,
               const char* beginning = "1000.00") {
    auto& f = glo::CHECKRECBANK;
    f.clear();
    f.ACCOUNT = account;
    f.DESCRIPTION = std::string("Bank ") + account;
    f.BEGINNINGBALANCE = money(beginning);
    f.USEGL = useGl;
    f.USEAP = useAp;
    f.USEPAY = usePay;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  // A ledger detail of the current year (GL01) or the previous one (GL23); returns its position.
  template <class Detail>
  int64_t addDetail(Detail& f, const char* account, const char* source, const char* amount,
                    rt::Date date, const char* reconciled = "", unsigned postMonth = 1,
                    const char* description = "detail") {
    f.clear();
    f.SYSID = ++sysId_;
    f.ACCOUNT = account;
    f.SOURCE = source;
    f.AMOUNT = money(amount);
    f.DATE = date;
    f.RECONCILED = reconciled;
    f.POSTMONTH = postMonth;
    f.DESCRIPTION = description;
    f.BATCH = "B1";
    EXPECT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    return f.Access.Position();
  }
  void addVendor(const char* code, const char* name) {
    auto& f = glo::AP02VENDOR;
    f.clear();
    f.VendCode = code;
    f.VendName = name;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  void addApCheck(uint32_t number, const char* status, rt::Date date, const char* amount,
                  const char* type = "C", const char* vendor = "V1", const char* account = kBank) {
    auto& f = glo::AP06CHECKHISTORY;
    f.clear();
    f.CheckAID = static_cast<int32_t>(number);
    f.VendCode = vendor;
    f.BankAccount = account;
    f.CheckNo = number;
    f.CheckType = type;
    f.CheckDate = date;
    f.NetAmount = money(amount);
    f.Status = status;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  void addNonApPayee(uint32_t checkNumber, const char* payee) {
    auto& f = glo::AP06NONAPCHECKHEADER;
    f.clear();
    f.CheckAID = static_cast<int32_t>(checkNumber);
    f.PayeeName = payee;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  void addEmployee(const char* id, const char* last, const char* first) {
    auto& f = glo::PA02EMPLOYEE;
    f.clear();
    f.EmpID = id;
    f.LastName = last;
    f.FirstName = first;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  void addPayCheck(uint32_t number, const char* status, rt::Date date, const char* amount,
                   const char* employee = "E1", const char* directDeposit = "N",
                   const char* manual = "N", const char* account = kBank) {
    auto& f = glo::PA05CHECKHIST;
    f.clear();
    f.CheckNo = number;
    f.EmpID = employee;
    f.CashAccount = account;
    f.CheckIssueDate = date;
    f.CheckStatus = status;
    f.DirectDepositFlag = directDeposit;
    f.ManualCheckFlag = manual;
    f.NetAmount = money(amount);
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  void addAdjustment(const char* debit, const char* credit, const char* offset = kOffset,
                     unsigned postMonth = 3, rt::Date date = kPeriodEnd) {
    auto& f = glo::CHECKRECADJ;
    f.clear();
    f.ACCOUNT = kBank;
    f.DATE = date;
    f.DESCRIPTION = "Service charge";
    f.OFFSETACCT = offset;
    f.DEBITAMT = money(debit);
    f.CREDITAMT = money(credit);
    f.POSTMONTH = postMonth;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  void addBalance(const char* account, unsigned postMonth, const char* amount) {
    auto& f = glo::GL13;
    f.clear();
    f.ACCOUNTNUMBER = account;
    f.POSTMONTH = postMonth;
    f.AMOUNT = money(amount);
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }

  // Every row of a table as text, in record order.
  static std::vector<std::string> dump(const std::string& table) {
    std::vector<std::string> rows;
    rt::Statement st(rt::Database::connection(),
                     "SELECT * FROM " + rt::Database::quote(table) + " ORDER BY qev_pos");
    while (st.step()) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st.get()); ++i)
        row += std::string(st.columnIsNull(i) ? "NULL" : st.columnText(i)) + "|";
      rows.push_back(row);
    }
    return rows;
  }
  static long count(const std::string& table, const std::string& where = "1") {
    rt::Statement st(rt::Database::connection(),
                     "SELECT COUNT(*) FROM " + rt::Database::quote(table) + " WHERE " + where);
    st.step();
    return static_cast<long>(st.columnInt(0));
  }

 private:
  uint32_t sysId_ = 0;
};

}  // namespace quindle::testing

#pragma once
// Test support for QUINDLE's bank accounts, lookups, reconciliation and purge:
// - ReconFixture, the reconciliation engine's fixture: a fresh data folder with small helpers
//   that write the rows the loads read (bank account, ledger details, payables and payroll checks,
//   vendors, employees) and the adjustments, and a dump of whole tables to compare before and after;
// - BankWindows, the windows' fixture: a fresh data folder with a small chart of accounts, two
//   bank accounts (one with payroll), company records, periods and reconciliation history, and a
//   script player.
// Thread-safety: test code, one thread.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "quindle/bank_procedures.h"
#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "runtime/data/test_support.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "runtime/ui/standins.h"

namespace quindle::testing {

inline rt::Decimal money(const char* text) { return *rt::Decimal::parse(text); }

// Runs `procedure` under the script; "" when the script played through, else what stopped it.
template <typename Procedure>
std::string playScript(const std::string& script, Procedure&& procedure) {
  auto runner = rt::ui::ScriptRunner::fromString(script);
  runner->setWaitTimeout(std::chrono::milliseconds(3000));
  rt::ui::ScriptSession session(runner);
  try {
    procedure();
    runner->expectFinished();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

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

class BankWindows : public rt::testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    for (auto [a, d] : {std::pair{"1000", "Cash - Operating"}, {"1010", "Cash - Payroll"}, {"2000", "Accounts Payable"}}) {
      glo::GL02.clear();
      glo::GL02.ACCOUNTNUMBER = a;
      glo::GL02.GLDESCRIPTION = d;
      ASSERT_EQ(glo::GL02.Access.TryInsert(), 0);
    }
    bank("1000", "Operating Account", "1", "1", "", "123456789012345");
    bank("1010", "Payroll Account", "0", "0", "1", "99887766");
    company(glo::AP01COMPANY, "N");
    company(glo::PA01COMPANY, "Y");
    for (auto [p, d] : {std::pair{"01", "January"}, {"02", "February"}, {"03", "March"}}) {
      glo::ZKQUINDLEPERIODS.clear();
      glo::ZKQUINDLEPERIODS.Period = p;
      glo::ZKQUINDLEPERIODS.PeriodDescription = d;
      ASSERT_EQ(glo::ZKQUINDLEPERIODS.Access.TryInsert(), 0);
    }
    for (auto [a, d] : {std::pair{"1000", jan}, {"1000", feb}, {"1010", jan}, {"1010", mar}}) balance(a, d);
    for (auto [a, d] : {std::pair{"1000", jan}, {"1000", jan}, {"1000", feb}, {"1000", mar}, {"1010", jan},
                        {"1010", feb + 1}})
      history(a, d);
    glo::GLO_LIMITCRPAYACCT = "";
    rt::ui::WindowOpenQueue::instance().Clear();
    glo::GLOBALREQUEST = 0;
    glo::GLOBALRESPONSE = 0;
  }

  static void bank(const char* account, const char* description, const char* gl, const char* ap, const char* pay,
                   const char* bankAccount) {
    glo::CHECKRECBANK.clear();
    glo::CHECKRECBANK.ACCOUNT = account;
    glo::CHECKRECBANK.DESCRIPTION = description;
    glo::CHECKRECBANK.USEGL = gl;
    glo::CHECKRECBANK.USEAP = ap;
    glo::CHECKRECBANK.USEPAY = pay;
    glo::CHECKRECBANK.BANKACCOUNT = bankAccount;
    glo::CHECKRECBANK.BANKNAME = "First Bank";
    ASSERT_EQ(glo::CHECKRECBANK.Access.TryInsert(), 0);
  }
  static void company(glo::FileObject& f, const char* flag) {
    f.clear();
    f.set("CheckRecFlag", flag);
    ASSERT_EQ(f.Access.TryInsert(), 0);
  }
  static void balance(const char* account, rt::Date date) {
    glo::CHECKRECBEGBAL.clear();
    glo::CHECKRECBEGBAL.BANKACCOUNT = account;
    glo::CHECKRECBEGBAL.RECONDATE = date;
    ASSERT_EQ(glo::CHECKRECBEGBAL.Access.TryInsert(), 0);
  }
  static void history(const char* account, rt::Date date) {
    glo::CHECKREC2.clear();
    glo::CHECKREC2.ACCOUNT = account;
    glo::CHECKREC2.RECONDATE = date;
    glo::CHECKREC2.CLEAR = 1;
    ASSERT_EQ(glo::CHECKREC2.Access.TryInsert(), 0);
  }

  // Runs `proc` with `request` in GLOBALREQUEST under the script; "" when the script played
  // through, else the script's error.
  static std::string play(const std::string& script, void (*proc)(), int request = 0) {
    glo::GLOBALREQUEST = request;
    return playScript(script, proc);
  }

  // The bank account's field, "" when there is no such account.
  static std::string bankField(const std::string& account, const char* field) {
    glo::CHECKRECBANK.clear();
    glo::CHECKRECBANK.ACCOUNT = account;
    if (glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER") != 0) return "";
    return rt::clip(glo::CHECKRECBANK.get(field).toString());
  }

  const rt::Date jan = rt::makeDate(1, 31, 2024), feb = rt::makeDate(2, 29, 2024), mar = rt::makeDate(3, 31, 2024);
};

}  // namespace quindle::testing

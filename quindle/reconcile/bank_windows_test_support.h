/*
 * Before each test, fills a fresh data folder in a fixed order: ledger accounts, then bank
 * accounts, company records, periods, beginning balances and cleared history, then empties the
 * window queue and the request and response globals. A test then drives one procedure through
 * play, which runs it inside a script session and returns the script's error as text. Afterwards
 * bankField reads a bank account's field back from the file. Every insert is asserted, so a row
 * that fails to insert ends SetUp with a test failure.
 */
#pragma once
// Test support for QUINDLE's bank account, lookup, period and purge windows: a fresh data folder
// with a small chart of accounts, two bank accounts (one with payroll), company records, periods
// and reconciliation history, and a script player.
// Thread-safety: test code, one thread.

#include <gtest/gtest.h>

#include <string>

#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "quindle/reconcile/bank_procedures.h"
#include "runtime/core/date_time.h"
#include "runtime/core/strings.h"
#include "runtime/data/test_support.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "runtime/ui/standins.h"

namespace quindle::testing {

class BankWindows : public rt::testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // These are the ledger accounts that the two bank accounts and the payable account name.
    for (auto [a, d] : {std::pair{"1000", "Cash - Operating"}, {"1010", "Cash - Payroll"}, {"2000", "Accounts Payable"}}) {
      glo::GL02.clear();
      glo::GL02.ACCOUNTNUMBER = a;
      glo::GL02.GLDESCRIPTION = d;
      ASSERT_EQ(glo::GL02.Access.TryInsert(), 0);
    }
    // The operating account uses GL and AP and has no payroll flag; the payroll account has only
    // USEPAY set to "1".
    bank("1000", "Operating Account", "1", "1", "", "123456789012345");
    bank("1010", "Payroll Account", "0", "0", "1", "99887766");
    // The payable company's CheckRecFlag is "N" and the payroll company's is "Y", so the two are
    // told apart by that flag.
    company(glo::AP01COMPANY, "N");
    company(glo::PA01COMPANY, "Y");
    for (auto [p, d] : {std::pair{"01", "January"}, {"02", "February"}, {"03", "March"}}) {
      glo::ZKQUINDLEPERIODS.clear();
      glo::ZKQUINDLEPERIODS.Period = p;
      glo::ZKQUINDLEPERIODS.PeriodDescription = d;
      ASSERT_EQ(glo::ZKQUINDLEPERIODS.Access.TryInsert(), 0);
    }
    // Beginning balances: account 1000 has them at January and February, and 1010 at January and
    // March.
    for (auto [a, d] : {std::pair{"1000", jan}, {"1000", feb}, {"1010", jan}, {"1010", mar}}) balance(a, d);
    // Account 1000 has two history rows on the January date. The row for 1010 at feb + 1 falls one
    // past the February date, so it matches none of the fixture's balance dates.
    for (auto [a, d] : {std::pair{"1000", jan}, {"1000", jan}, {"1000", feb}, {"1000", mar}, {"1010", jan},
                        {"1010", feb + 1}})
      history(a, d);
    // These globals are shared by all tests, so each one is reset here to keep state from an
    // earlier test out of this one.
    glo::GLO_LIMITCRPAYACCT = "";
    rt::ui::WindowOpenQueue::instance().Clear();
    glo::GLOBALREQUEST = 0;
    glo::GLOBALRESPONSE = 0;
  }

  // Every bank account gets the same bank name. Only its account, description, the three use flags
  // and its bank account number differ.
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
  // Sets the flag by field name, so the same helper serves both the payable and the payroll
  // company files.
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
  // Each history row is inserted already marked cleared (CLEAR = 1).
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
    auto runner = rt::ui::ScriptRunner::fromString(script);
    // Each wait in the script gives up after three seconds.
    runner->setWaitTimeout(std::chrono::milliseconds(3000));
    rt::ui::ScriptSession session(runner);
    // The request is placed in GLOBALREQUEST before proc runs, so proc reads it as it starts.
    glo::GLOBALREQUEST = request;
    try {
      proc();
      // Checks that the script was played to its end. A ScriptError raised here or during proc
      // comes back as its text; any other exception is not caught here.
      runner->expectFinished();
    } catch (const rt::ui::ScriptError& e) {
      return e.what();
    }
    return "";
  }

  // The bank account's field, "" when there is no such account.
  static std::string bankField(const std::string& account, const char* field) {
    glo::CHECKRECBANK.clear();
    glo::CHECKRECBANK.ACCOUNT = account;
    // A nonzero TryFetch result means no such account, and the answer is then "". The record
    // buffer is cleared first either way.
    if (glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER") != 0) return "";
    return rt::clip(glo::CHECKRECBANK.get(field).toString());
  }

  // makeDate takes month, day, year. February 29 is a valid date because 2024 is a leap year.
  const rt::Date jan = rt::makeDate(1, 31, 2024), feb = rt::makeDate(2, 29, 2024), mar = rt::makeDate(3, 31, 2024);
};

}  // namespace quindle::testing

/*
 * Layers gtest fixtures over a data-folder test. CheckFiles opens the payables, payroll and bank
 * files and seeds two vendors and two employees. CheckFileWindows adds program and settings
 * folders, fixed globals and clock, a recording mail client and a company row, and runs procedures
 * under a script. AddOnReports and AddOnWindows open the add-on files on top and seed balances, a
 * period and history rows. Each SetUp calls its base first, each TearDown undoes its own globals
 * before calling its base, and row helpers write through the shared global buffers with keys from
 * per-fixture counters.
 */
#pragma once
// Test support for the bank files, the bank reports, the check register and the add-on purges:
// a fresh data folder with a few vendors, employees and checks added by one call each
// (CheckFiles), and the same with its settings folders, a fixed "today", a recording mail client
// and a script player for the windows (CheckFileWindows).
// Thread-safety: test code, one thread.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "globaldata/system_records.h"
#include "runtime/core/clock.h"
#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"
#include "runtime/data/test_support.h"
#include "runtime/mail/mail_client.h"
#include "runtime/ui/script.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "testing/recording_mail_client.h"

namespace quindle::testing {

// The parse result is dereferenced, so only valid decimal text such as "250.00" belongs here.
inline rt::Decimal money(const char* text) { return *rt::Decimal::parse(text); }

class CheckFiles : public rt::testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // An ASSERT failing here returns from SetUp before the vendors and employees are added.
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
  // SetUp and TearDown both walk this one list, so a file added here is opened and closed with the
  // rest.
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
    // EmpAID counts from 1 in each test, since gtest makes the fixture anew per test: E001 gets 1
    // and E002 gets 2.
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
    // CheckAID comes from its own counter. The payee header below reuses it both as its own key
    // and as its link to this check.
    c.CheckAID = ++checkAid_;
    c.VendCode = vendor;
    c.BankAccount = account;
    c.CheckNo = number;
    c.CheckType = type;
    c.CheckDate = date;
    c.NetAmount = money(amount);
    c.Status = status;
    ASSERT_EQ(c.Access.TryInsert(), 0) << c.Access.Error();
    // Besides types "N" and "D", a vendor code of "NON-AP" also gets a header.
    if (std::string(type) == "N" || std::string(type) == "D" || std::string(vendor) == "NON-AP") {
      auto& h = glo::AP06NONAPCHECKHEADER;
      h.clear();
      h.NonAPCheckAID = checkAid_;
      h.CheckAID = checkAid_;
      h.PayeeName = payee;
      ASSERT_EQ(h.Access.TryInsert(), 0) << h.Access.Error();
    }
  }
  // Number, date and amount have no default. The rest default to an open check on account 1010
  // that is not void, not direct deposit and not manual.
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
  // USEPAY defaults to "0", which flagIsOn reads as off; pass "1" to turn the flag on.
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

  // Day d of one fixed month, the month before the fixed "today" that CheckFileWindows sets.
  static rt::Date day(int d) { return rt::makeDate(3, d, 2024); }

 private:
  int32_t checkAid_ = 0;
  int32_t employeeAid_ = 0;
  uint32_t payrollAid_ = 0;
};

class CheckFileWindows : public CheckFiles {
 protected:
  void SetUp() override {
    CheckFiles::SetUp();
    // folder_ is the base test's data folder. The subfolders are made before the paths point at
    // them.
    data = folder_;
    std::filesystem::create_directories(data / "PROGRAM");
    std::filesystem::create_directories(data / "SETTINGS");
    rt::Paths::setDataFolder(data);
    rt::Paths::setProgramFolder(data / "PROGRAM");
    rt::Paths::setSettingsFolder(data / "SETTINGS");
    rt::Paths::setCurrentFolder(data / "PROGRAM");
    glo::GLO_DATADRV = data.string() + "/";
    // Code "01" matches the MULCO row added below, so headingCompanyName(CompanyList) yields "Demo
    // Hardware Co".
    glo::GLO_CURRENTCODE = "01";
    glo::GLO_LIMITCRPAYACCT = "N";
    rt::setFixedNow(rt::makeDate(4, 2, 2024));
    mail = std::make_shared<rt::mail::RecordingMailClient>();
    rt::mail::setMailClient(mail);
    ASSERT_EQ(glo::MULCO.Access.Open(), 0);
    glo::MULCO.clear();
    glo::MULCO.COCODE = "01";
    glo::MULCO.DESCRIP = "Demo Hardware Co";
    ASSERT_EQ(glo::MULCO.Access.TryInsert(), 0);
    // MULCO is closed again after the insert, and the row stays on file.
    glo::MULCO.Access.Close();
  }
  void TearDown() override {
    // Undoes the mail client, clock, globals and paths before CheckFiles::TearDown closes the
    // files.
    rt::mail::setMailClient(nullptr);
    rt::clearFixedNow();
    glo::GLO_CURRENTCODE.clear();
    glo::GLO_LIMITCRPAYACCT.clear();
    rt::Paths::reset();
    CheckFiles::TearDown();
  }

  // Runs `proc` under the script; "" when it played through, else the script's error.
  std::string play(const std::string& script, void (*proc)()) {
    // Each wait times out after three seconds. An exception from proc or from expectFinished
    // becomes the returned text.
    auto runner = rt::ui::ScriptRunner::fromString(script);
    runner->setWaitTimeout(std::chrono::milliseconds(3000));
    rt::ui::ScriptSession session(runner);
    try {
      proc();
      runner->expectFinished();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  static std::string read(const std::filesystem::path& p) {
    // Reads the whole file as raw bytes.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string ini(const char* section, const char* key) {
    // The same file quindleReportSettings() names under the data folder; "<missing>" marks a key
    // that was never written.
    return rt::IniFile(data / "REPORTS" / "RPTINI" / "QUINDLE.INI").get(section, key, "<missing>");
  }

  std::filesystem::path data;
  std::shared_ptr<rt::mail::RecordingMailClient> mail;
};

// The period add-on's files open over the check files, with an add-on balance of 1,000.00 for
// account 1010, and its history rows added by one call each.
class AddOnReports : public CheckFiles {
 protected:
  void SetUp() override {
    CheckFiles::SetUp();
    // Adds the add-on history, bank and in-transit files and the ledger files to the open set.
    for (rt::FileManager* f : {&glo::ZKCHECKRECHIST.Access, &glo::ZKQUINDLEBANK.Access,
                               &glo::ZKCHECKRECINTRANSIT.Access, &glo::GL01.Access, &glo::CHECKREC2.Access,
                               &glo::CHECKRECBEGBAL.Access})
      ASSERT_EQ(f->Open(), 0);
    auto& bank = glo::ZKQUINDLEBANK;
    bank.clear();
    bank.ACCOUNT = "1010";
    bank.BEGINNINGBALANCE = money("1000.00");
    ASSERT_EQ(bank.Access.TryInsert(), 0);
  }
  // kind: 'D' deposit, 'C' check, 'A' adjustment (amount > 0 increase, < 0 decrease).
  void history(const char* period, char kind, const char* amount, const char* account = "1010", uint32_t check = 0) {
    auto& h = glo::ZKCHECKRECHIST;
    h.clear();
    h.ACCOUNT = account;
    h.CLEAREDPERIOD = period;
    const rt::Decimal a = money(amount);
    // 'D' fills the other-amount fields and 'C' the check fields; any other kind becomes an
    // adjustment.
    if (kind == 'D') {
      h.OTHERDATE = day(10);
      h.OTHERREFERENCE = "Deposit";
      h.OTHERAMOUNT = a;
    } else if (kind == 'C') {
      // A check of 0 takes the next number from checkNo_, so the first automatic check is 101.
      h.CHKNUM = check ? check : ++checkNo_;
      h.CHKDATE = day(5);
      h.CHKPAYEECODE = "V00001";
      h.CHKPAYEENAME = "Acme \"Office\" Supply";
      h.CHKAMOUNT = a;
    } else {
      h.ADJUSTMENTFLAG = "Y";
      h.OTHERDATE = day(20);
      h.ADJDESCRIPTION = "Bank fee";
      h.OFFSETACCT = "6100";
      h.POSTMONTH = 3;
      // Negative amounts are stored positive as DECREASE: "-15.00" gives DECREASE 15.00, which
      // adjustmentChange turns back into -15.00. "0.00" leaves both amounts zero.
      if (a.sign() > 0) h.INCREASE = a;
      else h.DECREASE = -a;
    }
    ASSERT_EQ(h.Access.TryInsert(), 0) << h.Access.Error();
  }
  uint32_t checkNo_ = 100;
};


// The add-on's report and purge windows: account 1010 with its add-on balance, period "03", a
// payables company and a deposit of 250.00 cleared in each of the periods 202402 and 202403.
class AddOnWindows : public CheckFileWindows {
 protected:
  void SetUp() override {
    CheckFileWindows::SetUp();
    // The CHECKRECBANK row for 1010 is added first, and then the add-on files open.
    addBank("1010", "004417829931");
    for (rt::FileManager* f : {&glo::ZKCHECKRECHIST.Access, &glo::ZKQUINDLEBANK.Access,
                               &glo::ZKCHECKRECINTRANSIT.Access, &glo::ZKQUINDLEPERIODS.Access, &glo::GL02.Access,
                               &glo::AP01COMPANY.Access})
      ASSERT_EQ(f->Open(), 0);
    glo::ZKQUINDLEBANK.clear();
    glo::ZKQUINDLEBANK.ACCOUNT = "1010";
    glo::ZKQUINDLEBANK.DESCRIPTION = "Operating Cash";
    glo::ZKQUINDLEBANK.BEGINNINGBALANCE = money("1000.00");
    ASSERT_EQ(glo::ZKQUINDLEBANK.Access.TryInsert(), 0);
    glo::ZKQUINDLEPERIODS.clear();
    // Period "03" is on file, so addOnValueExists("03", false) finds it without opening the list.
    glo::ZKQUINDLEPERIODS.Period = "03";
    ASSERT_EQ(glo::ZKQUINDLEPERIODS.Access.TryInsert(), 0);
    glo::AP01COMPANY.clear();
    glo::AP01COMPANY.CompAID = 1;
    ASSERT_EQ(glo::AP01COMPANY.Access.TryInsert(), 0);
    // One 250.00 deposit per period, both dated day(4), so each period's history has a row.
    for (const char* period : {"202402", "202403"}) {
      glo::ZKCHECKRECHIST.clear();
      glo::ZKCHECKRECHIST.ACCOUNT = "1010";
      glo::ZKCHECKRECHIST.CLEAREDPERIOD = period;
      glo::ZKCHECKRECHIST.OTHERDATE = day(4);
      glo::ZKCHECKRECHIST.OTHERREFERENCE = "Customer deposit";
      glo::ZKCHECKRECHIST.OTHERAMOUNT = money("250.00");
      ASSERT_EQ(glo::ZKCHECKRECHIST.Access.TryInsert(), 0);
    }
  }
};


}  // namespace quindle::testing

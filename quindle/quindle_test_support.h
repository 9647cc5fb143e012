#pragma once
// Test support for QUINDLE's tests, one header for the library:
// - WalkGuard, which ends a test whose walk over rows never ends;
// - ReconFixture, the reconciliation engine's fixture: a fresh data folder with small helpers
//   that write the rows the loads read (bank account, ledger details, payables and payroll checks,
//   vendors, employees) and the adjustments, and a dump of whole tables to compare before and
//   after;
// - BankWindows, the account, lookup, period and purge windows' fixture: a fresh data folder with a
//   small chart of accounts, two bank accounts (one with payroll), company records, periods and
//   reconciliation history, and a script player;
// - CheckFiles and CheckFileWindows, for the bank files, bank reports, check register and add-on
//   purges: vendors, employees and checks added by one call each, and for the windows the
//   settings folders, a fixed "today", a recording mail client and a script player; AddOnReports
//   and AddOnWindows on top of them.
// Thread-safety: test code, one thread.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/work_outcome.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "globaldata/system_records.h"
#include "quindle/bank_procedures.h"
#include "runtime/core/clock.h"
#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "runtime/mail/mail_client.h"
#include "runtime/ui/script.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "runtime/ui/standins.h"
#include "testing/data_folder_test.h"
#include "testing/recording_mail_client.h"
#include "testing/script_play.h"

namespace quindle::testing {

inline rt::Decimal money(const char* text) {
  return *rt::Decimal::parse(text);
}

// Runs `procedure` under the script; "" when the script played through, else what stopped it.
template <typename Procedure>
std::string playScript(const std::string& script, Procedure&& procedure) {
  return qev_testing::playScript(script, [&] { procedure(); });
}

// Bounds a test whose fault would be a walk that never ends: the process ends on SIGALRM and the
// test fails, instead of holding up the run. Two minutes is far beyond what such a test takes.
class WalkGuard {
 public:
  WalkGuard() { alarm(120); }
  ~WalkGuard() { alarm(0); }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;
};

class ReconFixture : public qev_testing::DataFolderTest {
 protected:
  static constexpr const char* kBank = "1010-00";
  static constexpr const char* kOffset = "6500-00";
  static constexpr rt::Date kPeriodEnd = 80000;

  // The reconciliation windows' folders, company, user rights and today (three days after the
  // period's end) set up on this data folder.
  void openWindowsOnThisFolder() {
    std::filesystem::create_directories(std::filesystem::path(folder_) / "REPORTS" / "CR");
    std::filesystem::create_directories(std::filesystem::path(folder_) / "PROGRAM");
    rt::Paths::setDataFolder(folder_);
    rt::Paths::setSettingsFolder(folder_);
    rt::Paths::setCurrentFolder(std::filesystem::path(folder_) / "PROGRAM");
    glo::GLO_DATADRV.set(folder_);
    glo::GLO_CURRENTCODE.set("01");
    glo::GLO_LIMITCRPAYACCT.set("N");
    rt::setFixedNow(kPeriodEnd + 3);
  }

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

class BankWindows : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    for (auto [a, d] : {std::pair{"1000", "Cash - Operating"},
                        {"1010", "Cash - Payroll"},
                        {"2000", "Accounts Payable"}}) {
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
    for (auto [a, d] : {std::pair{"1000", jan}, {"1000", feb}, {"1010", jan}, {"1010", mar}})
      balance(a, d);
    for (auto [a, d] : {std::pair{"1000", jan},
                        {"1000", jan},
                        {"1000", feb},
                        {"1000", mar},
                        {"1010", jan},
                        {"1010", feb + 1}})
      history(a, d);
    glo::GLO_LIMITCRPAYACCT = "";
    rt::ui::WindowOpenQueue::instance().Clear();
    glo::GLOBALREQUEST = 0;
    glo::GLOBALRESPONSE = 0;
  }

  static void bank(const char* account, const char* description, const char* gl, const char* ap,
                   const char* pay, const char* bankAccount) {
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
  static std::string play(const std::string& script, cmn::WorkOutcome (*proc)(), int request = 0) {
    glo::GLOBALREQUEST = request;
    return playScript(script, proc);
  }

  // The bank account's field, "" when there is no such account.
  static std::string bankField(const std::string& account, const char* field) {
    glo::CHECKRECBANK.clear();
    glo::CHECKRECBANK.ACCOUNT = account;
    if (!glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER").found()) return "";
    return rt::clip(glo::CHECKRECBANK.get(field).toString());
  }

  const rt::Date jan = rt::makeDate(1, 31, 2024), feb = rt::makeDate(2, 29, 2024),
                 mar = rt::makeDate(3, 31, 2024);
};

class CheckFiles : public qev_testing::DataFolderTest {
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
    return {&glo::AP06CHECKHISTORY.Access,     &glo::AP02VENDOR.Access,
            &glo::AP06NONAPCHECKHEADER.Access, &glo::PA05CHECKHIST.Access,
            &glo::PA02EMPLOYEE.Access,         &glo::CHECKRECBANK.Access};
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
  void addPayables(uint32_t number, rt::Date date, const char* amount,
                   const char* vendor = "V00001", const char* type = "C", const char* status = "O",
                   const char* account = "1010", const char* payee = "Walk-in Payee") {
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

class CheckFileWindows : public CheckFiles {
 protected:
  void SetUp() override {
    CheckFiles::SetUp();
    data = folder_;
    std::filesystem::create_directories(data / "PROGRAM");
    std::filesystem::create_directories(data / "SETTINGS");
    rt::Paths::setDataFolder(data);
    rt::Paths::setProgramFolder(data / "PROGRAM");
    rt::Paths::setSettingsFolder(data / "SETTINGS");
    rt::Paths::setCurrentFolder(data / "PROGRAM");
    glo::GLO_DATADRV = data.string() + "/";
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
    glo::MULCO.Access.Close();
  }
  void TearDown() override {
    rt::mail::setMailClient(nullptr);
    rt::clearFixedNow();
    glo::GLO_CURRENTCODE.clear();
    glo::GLO_LIMITCRPAYACCT.clear();
    rt::Paths::reset();
    CheckFiles::TearDown();
  }

  // Runs `proc` under the script; "" when it played through, else the script's error.
  std::string play(const std::string& script, cmn::WorkOutcome (*proc)()) {
    return qev_testing::playScript(script, [&] { proc(); });
  }

  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string ini(const char* section, const char* key) {
    return rt::IniFile(data / "REPORTS" / "RPTINI" / "QUINDLE.INI")
        .read()
        .get(section, key, "<missing>");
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
    for (rt::FileManager* f :
         {&glo::ZKCHECKRECHIST.Access, &glo::ZKQUINDLEBANK.Access, &glo::ZKCHECKRECINTRANSIT.Access,
          &glo::GL01.Access, &glo::CHECKREC2.Access, &glo::CHECKRECBEGBAL.Access})
      ASSERT_EQ(f->Open(), 0);
    auto& bank = glo::ZKQUINDLEBANK;
    bank.clear();
    bank.ACCOUNT = "1010";
    bank.BEGINNINGBALANCE = money("1000.00");
    ASSERT_EQ(bank.Access.TryInsert(), 0);
  }
  // kind: 'D' deposit, 'C' check, 'A' adjustment (amount > 0 increase, < 0 decrease).
  void history(const char* period, char kind, const char* amount, const char* account = "1010",
               uint32_t check = 0) {
    auto& h = glo::ZKCHECKRECHIST;
    h.clear();
    h.ACCOUNT = account;
    h.CLEAREDPERIOD = period;
    const rt::Decimal a = money(amount);
    if (kind == 'D') {
      h.OTHERDATE = day(10);
      h.OTHERREFERENCE = "Deposit";
      h.OTHERAMOUNT = a;
    } else if (kind == 'C') {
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
      if (a.sign() > 0)
        h.INCREASE = a;
      else
        h.DECREASE = -a;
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
    addBank("1010", "004417829931");
    for (rt::FileManager* f :
         {&glo::ZKCHECKRECHIST.Access, &glo::ZKQUINDLEBANK.Access, &glo::ZKCHECKRECINTRANSIT.Access,
          &glo::ZKQUINDLEPERIODS.Access, &glo::GL02.Access, &glo::AP01COMPANY.Access})
      ASSERT_EQ(f->Open(), 0);
    glo::ZKQUINDLEBANK.clear();
    glo::ZKQUINDLEBANK.ACCOUNT = "1010";
    glo::ZKQUINDLEBANK.DESCRIPTION = "Operating Cash";
    glo::ZKQUINDLEBANK.BEGINNINGBALANCE = money("1000.00");
    ASSERT_EQ(glo::ZKQUINDLEBANK.Access.TryInsert(), 0);
    glo::ZKQUINDLEPERIODS.clear();
    glo::ZKQUINDLEPERIODS.Period = "03";
    ASSERT_EQ(glo::ZKQUINDLEPERIODS.Access.TryInsert(), 0);
    glo::AP01COMPANY.clear();
    glo::AP01COMPANY.CompAID = 1;
    ASSERT_EQ(glo::AP01COMPANY.Access.TryInsert(), 0);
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

/*
 * Sets up one payroll company per test for the register report tests. SetUp creates the payroll
 * files empty in the fixture's folder and writes company 1. Tests then add employees, checks and
 * each check's earning, deduction and department rows through helpers, each of which opens,
 * inserts into and closes one file. kEveryRegisterLayout lets one test run all six layouts on the
 * same data, and choices() gives the criteria most tests start from.
 */
#pragma once
// A small payroll company for the register report tests: its own data folder, recorded message
// boxes, a recording printer and a scripted previewer, and helpers that write checks with their
// rows. Used by tests only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/work_outcome.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "testing/report_test_fixture.h"
#include "travune/layouts/deductions_register.h"
#include "travune/layouts/detail_register.h"
#include "travune/layouts/earnings_register.h"
#include "travune/layouts/one_line_register.h"
#include "travune/layouts/register_choices.h"
#include "travune/layouts/summary_register.h"

namespace travune::testing {

using qev_testing::commandOutput;
using qev_testing::fileBytes;
using qev_testing::pdfText;
using qev_testing::RecordingPrinter;

// Turns a literal amount such as "1000.00" into a Decimal for the record fields.
inline rt::Decimal money(const char* text) {
  return *rt::Decimal::parse(text);
}

// The six register layouts by their exported procedures, which run on registerModule().
struct RegisterLayoutProcedure {
  const char* name;
  cmn::WorkOutcome (*run)();
};
// One entry per layout, so a loop over this array runs every layout against the data a test wrote.
inline constexpr RegisterLayoutProcedure kEveryRegisterLayout[] = {
    {"detail", PrintCheckRegisterDetailReport},
    {"detail with rates", PrintPAYCheckRegDtlWithRatesReport},
    {"summary", PrintCheckRegisterSummaryReport},
    {"one line", PrintCheckRegisterOneLineReport},
    {"detailed earnings", PrintCheckRegisterDetEarnReport},
    {"detailed deductions", PrintCheckRegisterDetDedReport}};

// Company 1, "Harbor Point Supply Co.", and the payroll files opened once (created) empty.
class RegisterReportFixture : public qev_testing::ReportTestFixture {
 protected:
  // Gives the fixture its folder name and the reports subfolder "REPORTS/PAY", where the PDF files
  // are written.
  RegisterReportFixture() : ReportTestFixture("register_report_test", "REPORTS/PAY") {}

  void SetUp() override {
    ReportTestFixture::SetUp();
    // Opening each file once creates it when absent, and closing it leaves it empty for the test.
    // A failed open ends SetUp through ASSERT_EQ.
    for (glo::FileObject* f : {static_cast<glo::FileObject*>(&glo::PA01COMPANY),
                               static_cast<glo::FileObject*>(&glo::PA02EMPLOYEE),
                               static_cast<glo::FileObject*>(&glo::PA05CHECKHIST),
                               static_cast<glo::FileObject*>(&glo::PA05CHECKHISTDEPT),
                               static_cast<glo::FileObject*>(&glo::PA05CHECKHISTDEDUCT),
                               static_cast<glo::FileObject*>(&glo::PA05CHECKHISTEARNING),
                               static_cast<glo::FileObject*>(&glo::PA06EARNINGLIST),
                               static_cast<glo::FileObject*>(&glo::PA06PAYROLLDEDUCT),
                               static_cast<glo::FileObject*>(&glo::PA06PAYROLLEARNING),
                               static_cast<glo::FileObject*>(&glo::PA02EMPEARNING)}) {
      ASSERT_EQ(f->Access.Open(), 0);
      f->Access.Close();
    }
    // Company 1 is the only company record. Its insert result is not checked.
    auto& co = glo::PA01COMPANY;
    co.Access.Open();
    co.clear();
    co.CompAID = 1;
    co.COMPANYNAME = "Harbor Point Supply Co.";
    co.Access.Insert();
    co.Access.Close();
  }

  void addEmployee(int aid, const char* id, const char* last, const char* first,
                   const char* middle = "") {
    auto& e = glo::PA02EMPLOYEE;
    e.Access.Open();
    e.clear();
    e.EmpAID = aid;
    e.EmpID = id;
    e.LastName = last;
    e.FirstName = first;
    e.MiddleName = middle;
    // ASSERT_EQ leaves only this helper on a failed insert and reports the file's error. The
    // calling test goes on unless it checks for a fatal failure.
    ASSERT_EQ(e.Access.TryInsert(), 0) << e.Access.Error();
    e.Access.Close();
  }

  // The defaults give one check for employee E001, EmpAID 1, on payroll BW1 and department ADM,
  // with gross 1000.00, net 700.00, SS 62.00, Medicare 14.50, federal 120.00 and state 50.00 in
  // OR. The void, direct deposit and manual flags are all "N". A test overrides only what it
  // needs, such as Check{.id = 2, .no = 1002}.
  struct Check {
    // id is the key that addEarning, addDeduction and addDepartment take as their check, while no
    // is the check number the register prints.
    uint32_t id = 0;
    uint32_t no = 0;
    const char* emp = "E001";
    int empAid = 1;
    const char* payroll = "BW1";
    const char* dept = "ADM";
    rt::Date issue = rt::makeDate(6, 14, 2024);
    rt::Date periodEnd = rt::makeDate(6, 11, 2024);
    const char* voidFlag = "N";
    const char* status = "O";
    const char* directDeposit = "N";
    const char* manual = "N";
    const char* gross = "1000.00";
    const char* net = "700.00";
    const char* ss = "62.00";
    const char* med = "14.50";
    const char* extraMed = "0";
    const char* fwt = "120.00";
    const char* swt = "50.00";
    const char* lwt = "0";
    const char* eic = "0";
    const char* local = "";
    const char* state = "OR";
  };
  // Writes one check history record from the Check values. Every check gets cash account
  // "1020-00".
  void addCheck(const Check& c) {
    auto& h = glo::PA05CHECKHIST;
    h.Access.Open();
    h.clear();
    h.CHECKHISTAID = c.id;
    h.EMPAID = c.empAid;
    h.CheckNo = c.no;
    h.EmpID = c.emp;
    h.PayrollID = c.payroll;
    h.MainDeptID = c.dept;
    h.CheckIssueDate = c.issue;
    h.PeriodEndDate = c.periodEnd;
    h.StateCode = c.state;
    h.LocalCode = c.local;
    h.CashAccount = "1020-00";
    h.VoidCheckFlag = c.voidFlag;
    h.CheckStatus = c.status;
    h.DirectDepositFlag = c.directDeposit;
    h.ManualCheckFlag = c.manual;
    h.GrossAmount = money(c.gross);
    h.NetAmount = money(c.net);
    h.SSFICAAmount = money(c.ss);
    h.MedFICAAmount = money(c.med);
    h.ExtraMedFICAAmount = money(c.extraMed);
    h.FWTAmount = money(c.fwt);
    h.SWTAmount = money(c.swt);
    h.LWTAmount = money(c.lwt);
    h.EICAmount = money(c.eic);
    ASSERT_EQ(h.Access.TryInsert(), 0) << h.Access.Error();
    h.Access.Close();
  }
  // check must be the id of a check already written, because the row is joined to it through
  // CheckHistAID.
  void addEarning(uint32_t check, int id, const char* title, const char* hours, const char* rate,
                  const char* amount) {
    auto& f = glo::PA05CHECKHISTEARNING;
    f.Access.Open();
    f.clear();
    f.CheckHistAID = check;
    f.EarnAID = id;
    f.EarnTitle = title;
    f.Hours = money(hours);
    f.Rate = money(rate);
    f.Amount = money(amount);
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  void addDeduction(uint32_t check, int id, const char* title, const char* amount) {
    auto& f = glo::PA05CHECKHISTDEDUCT;
    f.Access.Open();
    f.clear();
    f.CheckHistAID = check;
    f.DeductAID = id;
    f.DeductTitle = title;
    f.Amount = money(amount);
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  // The percent is stored as a Decimal, so "40.00" and "60.00" split a check between two
  // departments.
  void addDepartment(uint32_t check, const char* dept, const char* percent) {
    auto& f = glo::PA05CHECKHISTDEPT;
    f.Access.Open();
    f.clear();
    f.CheckHistAID = check;
    f.DeptID = dept;
    f.Percent = money(percent);
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  // Adds an earning title to the earning list with its type, for layouts that look up a row's type
  // by its title.
  void addEarningType(const char* title, const char* type) {
    auto& f = glo::PA06EARNINGLIST;
    f.Access.Open();
    f.clear();
    f.EarnTitle = title;
    f.EarnType = type;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }

  // Outstanding and cleared computer checks, printed.
  static RegisterChoices choices(const char* order = "Payroll ID") {
    RegisterChoices m;
    m.ReportOrder = order;
    // Sets ChkOut, ChkClear, ChkComp, ChkMan and ChkDirDep to 'Y'. Every range and date stays at
    // its default, and the order defaults to "Payroll ID".
    m.ChkOut = m.ChkClear = m.ChkComp = m.ChkMan = m.ChkDirDep = 'Y';
    return m;
  }

  // The CSV file a run writes (a Windows path under the data folder).
  std::string csvWindowsPath() const { return (root / "data").string() + "/register.csv"; }
};

}  // namespace travune::testing

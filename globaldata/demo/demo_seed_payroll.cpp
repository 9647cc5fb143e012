// Demo seeding of payroll: employees and their payroll checks (with department, earning and
// deduction rows) on the payroll account, in every type and status the registers handle.
#include <string>
#include <vector>

#include "globaldata/demo/demo_seed_parts.h"
#include "globaldata/pa_records.h"

namespace glo::demo {

namespace {

// Surname pool that run.pick draws each employee's last name from, so changing its length or order
// changes the names a seed yields.
const char* const kLastNames[] = {"Anderson", "Baker",  "Carter", "Diaz",   "Edwards",  "Foster",
                                  "Garcia",   "Hughes", "Ito",    "Jensen", "Kowalski", "Lopez",
                                  "Morgan",   "Nguyen", "Olsen",  "Patel",  "Quinn",    "Russo"};
const char* const kFirstNames[] = {"Alice",  "Brian", "Carmen", "David", "Elena", "Frank",
                                   "Gloria", "Henry", "Irene",  "James", "Karen", "Leo"};
// Department code and description pairs. The code column is what employees, checks and department
// rows store, and "WHS" and "SVC" are matched by name below for split time and local tax.
const char* const kDepartments[][2] = {
    {"ADM", "Administration"}, {"WHS", "Warehouse"}, {"SLS", "Sales"}, {"SVC", "Service"}};

// Payroll code and description pairs. Checks take kPayrolls[e % 3], so employees rotate through
// the three payrolls by index.
const char* const kPayrolls[][2] = {
    {"BW1", "Biweekly Payroll"}, {"WK1", "Weekly Hourly Payroll"}, {"MGT", "Management Payroll"}};

// A catch-up check's extra rows: 28 shift differentials (every seventh without hours or
// amount) and 24 garnishments, beside the check's two regular earnings and deductions.
struct LongLists {
  int64_t earnings = 0;    // cents
  int64_t deductions = 0;  // cents
};
constexpr int kShiftRows = 28, kGarnishRows = 24;
// Rows 7, 14, 21 and 28 are the empty ones, so 24 of the 28 shift rows carry hours and an amount.
bool emptyShift(int i) {
  return i % 7 == 0;
}
// The amount grows by 25 cents per row: row 1 is 1025 cents, row 6 is 1150, and each empty row is
// 0.
int64_t shiftCents(int i) {
  return emptyShift(i) ? 0 : 1'000 + 25 * i;
}

// Totals what insertLongLists writes, so the check's gross and net can include it before the check
// row exists. Earnings are 24 * 1000 + 25 * (406 - 70) = 32400 cents and deductions are 24 * 500 =
// 12000 cents.
LongLists longLists() {
  LongLists l;
  for (int i = 1; i <= kShiftRows; ++i) l.earnings += shiftCents(i);
  l.deductions = kGarnishRows * 500;
  return l;
}

// Writes the catch-up rows under checkId, so the check with that id must already be inserted. Ids
// start at 101, above the regular earnings 1 to 6 and deductions 1 to 4.
void insertLongLists(SeedRun& run, uint32_t checkId) {
  for (int i = 1; i <= kShiftRows; ++i) {
    run.start(PA05CHECKHISTEARNING);
    PA05CHECKHISTEARNING.CheckHistAID = checkId;
    PA05CHECKHISTEARNING.EarnAID = 100 + i;
    PA05CHECKHISTEARNING.EarnTitle = numbered("SHIFT ", i, 2);
    // Hours use the same hundredths as the regular rows, so 200 stands for 2.00 hours. The rate is
    // half the amount, truncated: row 1 has amount 1025 and rate 512.
    PA05CHECKHISTEARNING.Hours = money(emptyShift(i) ? 0 : 200);
    PA05CHECKHISTEARNING.Rate = money(emptyShift(i) ? 0 : shiftCents(i) / 2);
    PA05CHECKHISTEARNING.Amount = money(shiftCents(i));
    run.insert(PA05CHECKHISTEARNING);
  }
  for (int i = 1; i <= kGarnishRows; ++i) {
    run.start(PA05CHECKHISTDEDUCT);
    PA05CHECKHISTDEDUCT.CheckHistAID = checkId;
    PA05CHECKHISTDEDUCT.DeductAID = 100 + i;
    PA05CHECKHISTDEDUCT.DeductTitle = numbered("GARNISH ", i, 2);
    PA05CHECKHISTDEDUCT.Amount = money(500);
    run.insert(PA05CHECKHISTDEDUCT);
  }
}

}  // namespace

// Writes rows in dependency order. First come the company and bank setup, then the payroll,
// department, earning and deduction masters, then employees, then one check per employee per
// period. Each check is followed by its child rows and, unless voided, a ledger line. Every value
// comes from run's draws in sequence, so moving or adding a draw changes all later values for a
// seed.
void seedPayroll(SeedRun& run, LedgerWriter& ledger) {
  const rt::Date today = run.today();
  // Reconciliation cutoff, passed to checkStatus and used to mark cleared checks issued on or
  // before it on their ledger lines.
  const rt::Date lastRecon = rt::makeDate(rt::monthOf(today) - 1, 0, rt::yearOf(today));

  run.start(PA01COMPANY);
  PA01COMPANY.CompAID = 1;
  PA01COMPANY.COMPANYNAME = "Harbor Point Supply Co.";
  PA01COMPANY.CheckRecFlag = "Y";
  run.insert(PA01COMPANY);

  run.start(PA01CODIRECTDEPOSIT);
  PA01CODIRECTDEPOSIT.CompAID = 1;
  PA01CODIRECTDEPOSIT.CashGLAccount = kPayrollCash;
  PA01CODIRECTDEPOSIT.BankAccount = "004417829956";
  PA01CODIRECTDEPOSIT.RoutingNo = "123006800";
  run.insert(PA01CODIRECTDEPOSIT);

  run.start(PA01COMPANYBANK);
  PA01COMPANYBANK.CompanyBankAID = 1;
  PA01COMPANYBANK.CashAccount = kPayrollCash;
  PA01COMPANYBANK.BankName = "First Harbor Bank";
  run.insert(PA01COMPANYBANK);

  for (const auto& payroll : kPayrolls) {
    run.start(PA06PAYROLLHDR);
    PA06PAYROLLHDR.PayrollID = payroll[0];
    PA06PAYROLLHDR.Description = payroll[1];
    run.insert(PA06PAYROLLHDR);
  }
  for (const auto& d : kDepartments) {
    run.start(PA07DEPTLIST);
    PA07DEPTLIST.DeptID = d[0];
    PA07DEPTLIST.Description = d[1];
    run.insert(PA07DEPTLIST);
  }
  // Earning ids, titles and type codes. Check rows look titles up as earnings[id - 1], so ids 1 to
  // 3 must stay in this order.
  const char* const earnings[][3] = {{"1", "REGULAR", "R"}, {"2", "OVERTIME", "O"},
                                     {"3", "HOLIDAY", "H"}, {"4", "VACATION", "V"},
                                     {"5", "SICK", "S"},    {"6", "BONUS", "B"}};
  for (const auto& e : earnings) {
    run.start(PA06PAYROLLEARNING);
    PA06PAYROLLEARNING.EarnAID = std::stoi(e[0]);
    PA06PAYROLLEARNING.EarnTitle = e[1];
    run.insert(PA06PAYROLLEARNING);
    run.start(PA06EARNINGLIST);
    PA06EARNINGLIST.EarnTitle = e[1];
    PA06EARNINGLIST.EarnType = e[2];
    run.insert(PA06EARNINGLIST);
  }
  // Deduction ids are position + 1, and check rows look titles up as deductions[id - 1]. Only
  // MEDICAL (d == 1) is flagged as reducing Social Security wages.
  const char* const deductions[] = {"401K", "MEDICAL", "DENTAL", "UNION DUES"};
  for (int d = 0; d < 4; ++d) {
    run.start(PA06PAYROLLDEDUCT);
    PA06PAYROLLDEDUCT.DeductAID = d + 1;
    PA06PAYROLLDEDUCT.DeductTitle = deductions[d];
    PA06PAYROLLDEDUCT.SSWageReductionFlag = d == 1 ? "Y" : "N";
    run.insert(PA06PAYROLLDEDUCT);
  }

  // Keeps what the check loop needs after the employee rows are written: code, department, hourly
  // rate in cents (1600 to 4999) and the direct deposit choice.
  struct Employee {
    std::string id;
    std::string dept;
    int64_t rateCents;
    bool directDeposit;
  };
  std::vector<Employee> staff;
  for (int e = 1; e <= run.size().employees; ++e) {
    // The elements of a braced initialiser are evaluated left to right, so the department, rate
    // and deposit draws always happen in this order.
    Employee emp{numbered("E", e, 4), kDepartments[run.between(0, 3)][0],
                 1'600 + static_cast<int64_t>(run.next() % 3'400), run.chance(60)};
    run.start(PA02EMPLOYEE);
    PA02EMPLOYEE.EmpAID = e;
    PA02EMPLOYEE.EmpID = emp.id;
    PA02EMPLOYEE.LastName = run.pick(kLastNames);
    PA02EMPLOYEE.FirstName = run.pick(kFirstNames);
    if (run.chance(40))
      PA02EMPLOYEE.MiddleName = std::string(1, static_cast<char>('A' + run.between(0, 25)));
    PA02EMPLOYEE.MainDeptID = emp.dept;
    PA02EMPLOYEE.StateCode = "OR";
    run.insert(PA02EMPLOYEE);
    run.start(PA02EMPEARNING);
    PA02EMPEARNING.EmpAID = e;
    PA02EMPEARNING.EarnAID = 1;
    PA02EMPEARNING.Rate = money(emp.rateCents);
    run.insert(PA02EMPEARNING);
    staff.push_back(emp);
  }

  // Both counters are pre-incremented per check, so the first check has number 50001 and id 1.
  // checkId is reused as the parent id of that check's child rows.
  uint32_t checkNo = 50'000;
  uint32_t checkId = 0;
  const int periods = run.size().payrollPeriods;
  for (int p = 0; p < periods; ++p) {
    // Periods are 14 days apart and the last one is issued today. With 3 periods, checks are
    // issued at today - 28, today - 14 and today, each period ending 3 days before its issue.
    const rt::Date periodEnd = today - 14 * (periods - 1 - p) - 3;
    const rt::Date issue = periodEnd + 3;
    for (size_t e = 0; e < staff.size(); ++e) {
      const Employee& emp = staff[e];
      // Hours run from 70.00 to 80.99. Overtime, when run.chance(20) holds, runs from 1.00 to
      // 8.99.
      const int64_t hours = 7'000 + static_cast<int64_t>(run.next() % 1'100);  // hundredths
      const int64_t overtime = run.chance(20) ? 100 + static_cast<int64_t>(run.next() % 800) : 0;
      // Regular pay is rate times hours / 100, and overtime pays 1.5 times the rate. At 2000 cents
      // an hour, 80.00 hours give 160000 cents, and 4.00 overtime hours give 2000 * 3 * 400 / 200
      // = 12000.
      const int64_t regular = emp.rateCents * hours / 100;
      const int64_t extra = emp.rateCents * 3 * overtime / 200;
      // Every fourth period the first employee gets a catch-up check with long lists of
      // earnings and deductions, so the registers show their "24+" rows.
      const bool catchUp = e == 0 && p % 4 == 3;
      // The catch-up condition first holds at p == 3, so it needs at least four periods and then
      // recurs at p = 7, 11 and so on.
      const LongLists lists = catchUp ? longLists() : LongLists{};
      // A holiday in every sixth period; dental cover for every second employee.
      const int64_t holidayHours = p % 6 == 2 ? 800 : 0;
      const int64_t holiday = emp.rateCents * holidayHours / 100;
      const int64_t dental = e % 2 == 0 ? 1'200 : 0;
      const int64_t gross = regular + extra + holiday + lists.earnings;
      // Withholdings are truncating percentages of gross. For 160000 cents, FWT is 19200, SS is
      // 9920, Medicare is 2320, SWT is 8000 and retirement is 6400.
      const int64_t fwt = gross * 12 / 100, ss = gross * 62 / 1000, med = gross * 145 / 10000;
      const int64_t swt = gross * 5 / 100, retirement = gross * 4 / 100, medical = 4'500;
      // Local tax is 0.5% of gross, only in SVC. EIC of 1500 cents, added back to net, goes to
      // employees at index 3, 10, 17 and so on.
      const int64_t lwt = emp.dept == std::string("SVC") ? gross / 200 : 0;
      const int64_t eic = e % 7 == 3 ? 1'500 : 0;
      // Example for employee 0 outside SVC at 160000 gross: 160000 - 19200 - 9920 - 2320 - 8000 -
      // 6400 - 4500 - 1200 dental = 108460 cents.
      const int64_t net = gross - fwt - ss - med - swt - lwt - retirement - medical - dental -
                          lists.deductions + eic;

      run.start(PA05CHECKHIST);
      PA05CHECKHIST.CHECKHISTAID = ++checkId;
      PA05CHECKHIST.CHECKHISTHDRAID = p + 1;
      // e + 1 matches the 1-based EmpAID given to the employee rows above.
      PA05CHECKHIST.EMPAID = static_cast<int32_t>(e + 1);
      PA05CHECKHIST.CheckNo = ++checkNo;
      PA05CHECKHIST.EmpID = emp.id;
      PA05CHECKHIST.PayrollID = kPayrolls[e % 3][0];
      PA05CHECKHIST.MainDeptID = emp.dept;
      PA05CHECKHIST.CheckIssueDate = issue;
      PA05CHECKHIST.PeriodEndDate = periodEnd;
      PA05CHECKHIST.StateCode = "OR";
      PA05CHECKHIST.CashAccount = kPayrollCash;
      // A voided check is stored with status O and the void flag set. Only a check with status C
      // gets a cleared date, 1 to 8 days after issue, and that draw happens only for such checks.
      const std::string st = checkStatus(run, issue, lastRecon);
      PA05CHECKHIST.VoidCheckFlag = st == "V" ? "Y" : "N";
      PA05CHECKHIST.CheckStatus = st == "C" ? "C" : "O";
      PA05CHECKHIST.DirectDepositFlag = emp.directDeposit ? "Y" : "N";
      // && binds before ?:, so only paper checks can be manual, and chance(5) is drawn only for
      // them.
      PA05CHECKHIST.ManualCheckFlag = !emp.directDeposit && run.chance(5) ? "Y" : "N";
      if (st == "C") PA05CHECKHIST.ClearedDate = issue + run.between(1, 8);
      PA05CHECKHIST.GrossAmount = money(gross);
      PA05CHECKHIST.NetAmount = money(net);
      PA05CHECKHIST.FWTAmount = money(fwt);
      PA05CHECKHIST.SSFICAAmount = money(ss);
      PA05CHECKHIST.MedFICAAmount = money(med);
      PA05CHECKHIST.SWTAmount = money(swt);
      PA05CHECKHIST.LWTAmount = money(lwt);
      if (lwt != 0) PA05CHECKHIST.LocalCode = "PD";
      PA05CHECKHIST.EICAmount = money(eic);
      run.insert(PA05CHECKHIST);
      // A voided check posts nothing. Any other check credits payroll cash by its net under its
      // check number, flagged when it cleared and was issued by the cutoff.
      if (st != "V")
        ledger.line(kPayrollCash, "PY", issue, -money(net), "Payroll check " + emp.id, checkNo,
                    st == "C" && issue <= lastRecon);

      // Some employees split their time with the warehouse.
      const bool split = e % 5 == 1 && emp.dept != std::string("WHS");
      run.start(PA05CHECKHISTDEPT);
      PA05CHECKHISTDEPT.CheckHistAID = checkId;
      PA05CHECKHISTDEPT.DeptID = emp.dept;
      PA05CHECKHISTDEPT.Percent = split ? 60 : 100;
      run.insert(PA05CHECKHISTDEPT);
      if (split) {
        run.start(PA05CHECKHISTDEPT);
        PA05CHECKHISTDEPT.CheckHistAID = checkId;
        PA05CHECKHISTDEPT.DeptID = "WHS";
        PA05CHECKHISTDEPT.Percent = 40;
        run.insert(PA05CHECKHISTDEPT);
      }
      // Each row holds the earning id, hours in hundredths and the amount. Zero-amount rows are
      // skipped, so a check without overtime or holiday gets only REGULAR.
      const int64_t earningRows[][3] = {
          {1, hours, regular}, {2, overtime, extra}, {3, holidayHours, holiday}};
      for (const auto& row : earningRows) {
        if (row[2] == 0) continue;
        run.start(PA05CHECKHISTEARNING);
        PA05CHECKHISTEARNING.CheckHistAID = checkId;
        PA05CHECKHISTEARNING.EarnAID = row[0];
        PA05CHECKHISTEARNING.EarnTitle = earnings[row[0] - 1][1];
        PA05CHECKHISTEARNING.Hours = money(row[1]);
        // Overtime rows show 1.5 times the base rate, for example 3000 for 2000.
        PA05CHECKHISTEARNING.Rate = money(row[0] == 2 ? emp.rateCents * 3 / 2 : emp.rateCents);
        PA05CHECKHISTEARNING.Amount = money(row[2]);
        run.insert(PA05CHECKHISTEARNING);
      }
      // Ids map to 401K, MEDICAL and DENTAL. Medical is never zero, dental applies only at even
      // indexes, and UNION DUES never appears on a check.
      const int64_t deductionRows[][2] = {{1, retirement}, {2, medical}, {3, dental}};
      for (const auto& row : deductionRows) {
        if (row[1] == 0) continue;
        run.start(PA05CHECKHISTDEDUCT);
        PA05CHECKHISTDEDUCT.CheckHistAID = checkId;
        PA05CHECKHISTDEDUCT.DeductAID = row[0];
        PA05CHECKHISTDEDUCT.DeductTitle = deductions[row[0] - 1];
        PA05CHECKHISTDEDUCT.Amount = money(row[1]);
        run.insert(PA05CHECKHISTDEDUCT);
      }
      // Catch-up rows come last. Their totals are already in gross and net through lists.
      if (catchUp) insertLongLists(run, checkId);
    }
  }
}

}  // namespace glo::demo

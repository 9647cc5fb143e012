/*
 * Seeds one bank account with the GL, AP and payroll flags set to "1", then its candidate items,
 * all inside one transaction: GL01 deposits, AP06CHECKHISTORY checks for 500 vendors and
 * PA05CHECKHIST checks for 200 employees, each on kAccount and dated back from kPeriodEnd. Each
 * file is taken up with UseFile before its first insert. The first insert that fails makes seed
 * return false at once, before commit is reached.
 */
#pragma once
// The data of the reconciliation benchmarks: one bank account with `items` candidate items (60%
// ledger deposits in GL01, 30% payables checks, 10% payroll checks, with their vendors and
// employees), and every file the commit writes made, in one transaction.

#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/pa_records.h"
#include "runtime/core/date_time.h"
#include "runtime/data/transaction.h"

namespace recon_bench {

constexpr const char* kAccount = "1010-00";
constexpr rt::Date kPeriodEnd = 80000;

// False when a record could not be written.
inline bool seed(long items) {
  rt::Transaction t;
  auto& bank = glo::CHECKRECBANK;
  bank.Access.UseFile();
  bank.clear();
  bank.ACCOUNT = kAccount;
  bank.BEGINNINGBALANCE = rt::Decimal::fromUnits(100000000, 2);
  bank.USEGL = "1";
  bank.USEAP = "1";
  bank.USEPAY = "1";
  if (bank.Access.TryInsert() != 0) return false;
  // Integer division with the remainder going to payroll keeps the three counts summing to items:
  // 1001 gives 600, 300 and 101.
  const long ledger = items * 6 / 10, payables = items * 3 / 10,
             payroll = items - ledger - payables;
  auto& gl = glo::GL01;
  gl.Access.UseFile();
  for (long i = 1; i <= ledger; ++i) {
    gl.clear();
    gl.SYSID = static_cast<uint32_t>(i);
    gl.ACCOUNT = kAccount;
    gl.SOURCE = "CR";
    // Dates fall within 299 days before kPeriodEnd; i = 300 lands on kPeriodEnd itself.
    gl.DATE = static_cast<rt::Date>(kPeriodEnd - (i % 300));
    gl.POSTMONTH = static_cast<uint16_t>(1 + i % 12);
    gl.AMOUNT = rt::Decimal::fromUnits(1000 + i % 90000, 2);
    gl.DESCRIPTION = "Deposit " + std::to_string(i);
    gl.BATCH = "CR0101";
    if (gl.Access.TryInsert() != 0) return false;
  }
  auto& ven = glo::AP02VENDOR;
  ven.Access.UseFile();
  for (int v = 1; v <= 500; ++v) {
    ven.clear();
    ven.VendCode = "V" + std::to_string(v);
    ven.VendName = "Vendor number " + std::to_string(v);
    if (ven.Access.TryInsert() != 0) return false;
  }
  auto& ap = glo::AP06CHECKHISTORY;
  ap.Access.UseFile();
  for (long i = 1; i <= payables; ++i) {
    ap.clear();
    // 1 + i % 500 cycles through V1 to V500, the vendors just inserted; i = 500 gives V1.
    ap.VendCode = "V" + std::to_string(1 + i % 500);
    ap.BankAccount = kAccount;
    // Payables checks number from 100001 and payroll checks from 500001.
    ap.CheckNo = static_cast<uint32_t>(100000 + i);
    ap.CheckType = "C";
    ap.CheckDate = static_cast<rt::Date>(kPeriodEnd - (i % 200));
    ap.NetAmount = rt::Decimal::fromUnits(5000 + i % 70000, 2);
    if (ap.Access.TryInsert() != 0) return false;
  }
  auto& emp = glo::PA02EMPLOYEE;
  emp.Access.UseFile();
  for (int e = 1; e <= 200; ++e) {
    emp.clear();
    emp.EmpAID = e;
    emp.EmpID = "E" + std::to_string(e);
    emp.LastName = "Last" + std::to_string(e);
    emp.FirstName = "First";
    if (emp.Access.TryInsert() != 0) return false;
  }
  auto& pa = glo::PA05CHECKHIST;
  pa.Access.UseFile();
  for (long i = 1; i <= payroll; ++i) {
    pa.clear();
    // E1 to E200 in turn, matching the employees inserted above.
    pa.EmpID = "E" + std::to_string(1 + i % 200);
    pa.CashAccount = kAccount;
    pa.CheckNo = static_cast<uint32_t>(500000 + i);
    pa.CheckIssueDate = static_cast<rt::Date>(kPeriodEnd - (i % 100));
    pa.CheckStatus = "O";
    pa.NetAmount = rt::Decimal::fromUnits(90000 + i % 50000, 2);
    if (pa.Access.TryInsert() != 0) return false;
  }
  // These files get no rows; UseFile within the transaction makes each one the commit later
  // writes.
  for (glo::FileObject* f : std::initializer_list<glo::FileObject*>{
           &glo::CHECKREC2, &glo::ZKCHECKRECHIST, &glo::CHECKRECADJ, &glo::CHECKRECBEGBAL,
           &glo::GL23, &glo::GL13, &glo::AP06NONAPCHECKHEADER})
    f->Access.UseFile();
  t.commit();
  return true;
}

}  // namespace recon_bench

#pragma once
// One payroll check as the register reads it: the check history row with its employee's name,
// and the check's department, deduction and earning rows. Plain values, so that the register's
// rules work the same on rows read from the data files and on rows a test writes.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace travune {

// Thread-safety: a value type.
struct CheckRecord {
  uint32_t CheckHistAID = 0;
  int32_t EmpAID = 0;
  uint32_t CheckNo = 0;
  std::string EmpID;       // 9
  std::string PayrollID;   // 3
  std::string MainDeptID;  // 4
  rt::Date CheckIssueDate = 0;
  rt::Date PeriodEndDate = 0;
  std::string StateCode, LocalCode;  // 2 each
  std::string CashAccount;           // 15
  char VoidCheckFlag = ' ';          // 'Y' void
  char CheckStatus = ' ';            // 'O' outstanding, 'C' cleared, 'V' void
  char DirectDepositFlag = ' ';      // 'Y' direct deposit
  char ManualCheckFlag = ' ';        // 'Y' manual, 'N' or blank not
  rt::Decimal GrossAmount, NetAmount, SSFICAAmount, MedFICAAmount, ExtraMedFICAAmount;
  rt::Decimal FWTAmount, SWTAmount, LWTAmount, EICAmount;
  // The employee's name (blank when the check has no employee record).
  std::string LastName, FirstName, MiddleName;

  bool isVoid() const { return VoidCheckFlag == 'Y'; }
  // The Medicare the registers show: both Medicare amounts.
  rt::Decimal medicare() const { return MedFICAAmount + ExtraMedFICAAmount; }
};

struct DepartmentLine {
  std::string dept;  // 4
  rt::Decimal percent;
};

// A deduction or earning line: of a check, of a group's merged lines, or of a band's table.
struct PayLine {
  int32_t id = 0;     // deduction or earning id; 0 on a folded "24+" line
  char rank = '7';    // earnings: '1' regular ... '7' other (ranked registers only)
  std::string title;  // 12
  rt::Decimal hours;  // earnings
  rt::Decimal rate;   // earnings
  rt::Decimal amount;
  // Social Security base: a deduction that lowers it, an earning that stays out of it.
  bool ssReducing = false;
  bool ssExcluded = false;
};

// The rows of one check, in key order, as many as the files hold.
struct CheckLines {
  std::vector<DepartmentLine> departments{};
  std::vector<PayLine> deductions{};
  std::vector<PayLine> earnings{};
};

}  // namespace travune

#pragma once
// The checks of one cash account issued within a date range, for the bank's issued-check text
// file and CSV file: payables checks from AP06CHECKHISTORY (late dates first, through the
// check-date key) and payroll checks from PA05CHECKHIST (early dates first, through the issue-date
// key), with the payee of each.
//
// A payroll check is void when its void flag is "Y" or its status letter is "V", so a voided
// check never reaches the bank as a live one whatever letter it carries.
// Thread-safety: reads the calling thread's record buffers; one selection per thread at a time.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "quindle/bankfiles/issued_check.h"
#include "runtime/core/date_time.h"

namespace quindle {

// "Records to Write:" of the bank file windows.
enum class RecordsToWrite { ApAndPay, ApOnly, PayOnly };
RecordsToWrite recordsToWriteFrom(std::string_view text);  // "AP and PAY", "AP Only", "PAY Only"
bool includesPayables(RecordsToWrite what);
bool includesPayroll(RecordsToWrite what);

struct IssuedCheckCriteria {
  std::string account;  // the general-ledger cash account
  rt::Date from = 0;
  rt::Date to = 0;
  RecordsToWrite what = RecordsToWrite::ApAndPay;
  bool excludeDirectPay = true;  // payables types "P" and "A", payroll direct deposits

  // The CSV file's further rules: payables checks of status "M", "X" and "H" are left out, void
  // checks only come in when includeVoids is set, and a check-number range applies when
  // checkFrom is not 0.
  bool csvRules = false;
  bool includeVoids = false;
  uint32_t checkFrom = 0;
  uint32_t checkTo = 0;
};

// Reads both histories (the files must be open) and returns the checks taken, in the order they
// were read; `taken` is called once per check taken (the progress bar).
IssuedChecks selectIssuedChecks(const IssuedCheckCriteria& criteria,
                                const std::function<void()>& taken = {});

// "First Middle" as a payroll check's first payee line: the first name without trailing blanks,
// one blank and the middle name, cut to 30 characters.
std::string payrollFirstPayee(std::string_view firstName, std::string_view middleName);

}  // namespace quindle

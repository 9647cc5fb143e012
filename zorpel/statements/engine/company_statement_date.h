#pragma once
// The company's last statement date: the one routine that writes it, for every statement report's
// end work (recorded as the statement run claims it: forms/statement_date_claim.h).
// Thread-safety: runs on the calling thread with that thread's record buffer of AR01COMPANY.

#include <cstdint>

#include "runtime/core/date_time.h"

namespace zorpel {

// Sets the company record's last statement date and updates the record: the record at `position`
// (the one the caller read), or the first by the company key when 0. Never writes a date below 4
// (no date). A failed update is left to the caller to tell (the file's error text). Returns
// whether the record was written.
bool writeCompanyLastStatementDate(rt::Date date, int64_t position = 0);

}  // namespace zorpel

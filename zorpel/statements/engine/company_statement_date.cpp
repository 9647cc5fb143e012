/*
 * Finds the company record by the position given, or as the first record in PKCompAID order when
 * the position is 0, then sets the date; a failed fetch or an update result other than 0 returns
 * false.
 */
#include "zorpel/statements/engine/company_statement_date.h"

#include "globaldata/ar_records.h"

namespace zorpel {

bool writeCompanyLastStatementDate(rt::Date date, int64_t position) {
  if (date < 4) return false;
  auto& company = glo::AR01COMPANY;
  if (position != 0) {
    if (!company.Access.TryFetchPosition(position).found()) return false;
  } else {
    company.Access.SetFirst("PKCompAID");
    if (!company.Access.TryNext().found()) return false;
  }
  company.LastStatementDate = date;
  return company.Access.TryUpdate() == 0;
}

}  // namespace zorpel
